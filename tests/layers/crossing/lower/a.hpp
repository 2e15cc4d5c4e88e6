#pragma once
// Reaches up a layer: the check must name this include.
#include "upper/b.hpp"
