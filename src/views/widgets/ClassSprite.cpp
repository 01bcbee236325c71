/*
 * Defines the field description that DESCRIBE_STRUCT declares in the header.
 */
#include "views/widgets/ClassSprite.h"

DEFINE_DESCRIPTION(ClassSprite)
