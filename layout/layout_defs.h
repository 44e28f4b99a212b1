// The two-valued settings of layout elements. Every setter taking one of these treats any
// nonzero value as the second value.
#pragma once

struct QV_LayoutDefs {
    enum HV_DIRECTION { HV_HORIZONTAL = 0, HV_VERTICAL = 1 };
    enum CHILD_RESIZE { CHILD_RESIZE_OFF = 0, CHILD_RESIZE_ON = 1 };
    enum ALIGN_ON_HGRID { ALIGN_ON_HGRID_OFF = 0, ALIGN_ON_HGRID_ON = 1 };
    enum ALIGN_ON_VGRID { ALIGN_ON_VGRID_OFF = 0, ALIGN_ON_VGRID_ON = 1 };
    enum VISIBILITY { VISIBILITY_HIDDEN = 0, VISIBILITY_VISIBLE = 1 };
    enum PLACEMENT { PLACEMENT_INTERNAL = 0, PLACEMENT_EXTERNAL = 1 };
    enum REGION_MODIFIER { REGION_MODIFIER_OFF = 0, REGION_MODIFIER_ON = 1 };
    enum DELETION_MODE { DELETION_MODE_DELETE = 0, DELETION_MODE_DETACH = 1 };
};
