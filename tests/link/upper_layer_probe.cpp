// A higher layer's function, which the lower layer's probes call.
int upper_layer_count() { return 2; }
