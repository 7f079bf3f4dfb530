#include "game/IsDragging.h"
