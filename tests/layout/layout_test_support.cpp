/*
 * Holds the single definition of the live Box count, starting at zero.
 */
#include "layout/layout_test_support.h"

int layout_test::Box::s_Live = 0;
