// A lower layer that gives a higher layer's function a weak default and calls
// it: its library leaves nothing undefined, yet linked with the higher layer
// it runs that layer's definition.
__attribute__((weak)) int upper_layer_count() { return 0; }

int lower_layer_total() { return upper_layer_count() + 1; }
