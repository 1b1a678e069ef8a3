#include "taskpanel/com/inert_classes.h"
