// The descriptions of the classes that this folder's headers declare without a source of their own.
#include "core/story/OlderDialogueRecords.h"

DEFINE_DESCRIPTION(DialogueChar)
DEFINE_DESCRIPTION(DialogueOption)
DEFINE_DESCRIPTION(LeaveCharMethod)
DEFINE_DESCRIPTION(CharLeave)
DEFINE_DESCRIPTION(DialogueFlash)
DEFINE_DESCRIPTION(DialogueItem)
DEFINE_DESCRIPTION(DialogueData)
DEFINE_DESCRIPTION(DialogueData_old)
DEFINE_DESCRIPTION(DialogueDataScripableObj)
