#include "foundation/reg_expression.h"

// Placeholder until the compiler and matcher land: nothing compiles.
QV_CRegExpression::QV_CRegExpression() = default;
QV_CRegExpression::QV_CRegExpression(const QV_CRegExpression& other) { CopyFrom(other); }
QV_CRegExpression& QV_CRegExpression::operator=(const QV_CRegExpression& other) {
    if (this != &other) CopyFrom(other);
    return *this;
}
QV_CRegExpression::~QV_CRegExpression() = default;
QV_CRegExpression* QV_CRegExpression::RegComp(const WCHAR*) { return nullptr; }
int QV_CRegExpression::RegFind(const WCHAR*) { return -1; }
int QV_CRegExpression::GetFindLen() { return 0; }
WCHAR* QV_CRegExpression::GetReplaceString(const WCHAR*) { return nullptr; }
void QV_CRegExpression::SetStepLimit(std::uint64_t steps) { m_stepLimit = steps == 0 ? cDEFAULT_STEP_LIMIT : steps; }
void QV_CRegExpression::SetStackLimit(std::size_t entries) { m_stackLimit = entries == 0 ? cDEFAULT_STACK_LIMIT : entries; }
void QV_CRegExpression::CopyFrom(const QV_CRegExpression& other) {
    m_stepLimit = other.m_stepLimit;
    m_stackLimit = other.m_stackLimit;
}
