// The descriptions of the classes that this folder's headers declare without a source of their own.
#include "platform/assets/Catalogue.h"

DEFINE_DESCRIPTION(engine::CatalogueEntry)
DEFINE_DESCRIPTION(engine::BundleInfo)
DEFINE_DESCRIPTION(engine::Catalogue)
