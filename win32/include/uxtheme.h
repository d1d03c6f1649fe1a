// Visual styles: the functions are declared with the rest of our layer.
#pragma once

#include <windows.h>
