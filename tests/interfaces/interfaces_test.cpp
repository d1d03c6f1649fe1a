#include "support/host_test.h"
