// Module code that declares a free function of the SDK's internal scene
// header itself and calls it. Linked as a shared library against the SDK
// library alone, it must fail to link: a free function outside the SDK
// headers is the host's, whatever its namespace.
extern "C" __attribute__((visibility("default"))) bool scene_internal_call_probe();

bool SceneAllocationRefused();

bool scene_internal_call_probe() { return SceneAllocationRefused(); }
