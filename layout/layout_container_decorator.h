// A drawing hook a container owns: it paints before and after the container's own painting.
// The host derives decorators; the library has none of its own.
#pragma once

#include "layout/visitor_interfaces.h"

class CDC;
class QV_CLayoutElementContainer;

class QV_CLayoutContainerDecorator : public JmIAccept {
public:
    QV_CLayoutContainerDecorator() = default;
    QV_CLayoutContainerDecorator(const QV_CLayoutContainerDecorator&) = default;
    QV_CLayoutContainerDecorator& operator=(const QV_CLayoutContainerDecorator&) = default;

    void Accept(JmIVisitor* visitor) override;
    virtual ~QV_CLayoutContainerDecorator() = default;
    virtual void PreDraw(CDC* dc, QV_CLayoutElementContainer* container) = 0;
    virtual void PostDraw(CDC* dc, QV_CLayoutElementContainer* container) = 0;
};
