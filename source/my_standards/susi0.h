// General utilities of the module.
#pragma once

#include "hostsdk/hostsdk.h"

#include "susi0_alloc.h"
#include "susi0_entry.h"
