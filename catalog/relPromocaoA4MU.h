#pragma once
// The half-page promotion poster, declared beside the whole-page one and their base, which the
// registration of the two layouts knows together.

#include "catalog/relPromocaoA4U.h"
