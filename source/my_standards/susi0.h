// General utilities of the module.
#pragma once

#include "hostsdk/hostsdk.h"

#include "susi0_alloc.h"
#include "susi0_angles.h"
#include "susi0_checks.h"
#include "susi0_entry.h"
#include "susi0_geometry.h"
#include "susi0_iconlist.h"
#include "susi0_integral.h"
#include "susi0_interval.h"
#include "susi0_random.h"
#include "susi0_resnumbers.h"
#include "susi0_respath.h"
#include "susi0_solvers.h"
#include "susi0_sort.h"
