// A higher layer's function written weak as well: the linker may take it
// over a lower layer's weak default.
__attribute__((weak)) int upper_layer_count() { return 2; }
