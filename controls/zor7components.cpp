#include "zor7components.h"
