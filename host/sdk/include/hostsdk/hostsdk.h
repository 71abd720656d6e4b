// The host SDK: everything a module may call.
#pragma once

#include "hostsdk/hs_bitmap.h"
#include "hostsdk/hs_container.h"
#include "hostsdk/hs_hyperfile.h"
#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_os.h"
#include "hostsdk/hs_plugin.h"
#include "hostsdk/hs_resource.h"
#include "hostsdk/hs_shader.h"
#include "hostsdk/hs_string.h"
#include "hostsdk/hs_time.h"
#include "hostsdk/hs_types.h"
#include "hostsdk/hs_vector.h"
