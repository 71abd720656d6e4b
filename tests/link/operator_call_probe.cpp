// Module code that declares a global operator over a host record the SDK
// headers do not declare and calls it. Linked as a shared library against the
// SDK library alone, it must fail to link.
struct SomeRecord;

int operator*(const SomeRecord& record, int factor);

extern "C" __attribute__((visibility("default"))) int operator_call_probe(const SomeRecord& record) {
  return record * 2;
}
