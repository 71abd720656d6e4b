// A lower layer that declares a higher layer's function itself and calls it:
// its library leaves the function undefined, defined only above it.
int upper_layer_count();

int lower_layer_total() { return upper_layer_count() + 1; }
