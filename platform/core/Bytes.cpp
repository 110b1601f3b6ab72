#include "platform/core/Bytes.h"
