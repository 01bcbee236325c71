// The descriptions of the classes that this folder's headers declare without a source of their own.
#include "legacy/model/ItemData.h"

DEFINE_DESCRIPTION(legacy::MailData)
DEFINE_DESCRIPTION(legacy::AnnouncementData)
