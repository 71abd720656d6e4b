// An SDK source that defines a global operator over a record of its own,
// which no SDK header declares. The SDK library may not export it: a module
// could otherwise declare the operator itself and call it.
struct SomeRecord {
  int value;
};

int operator*(const SomeRecord& record, int factor) { return record.value * factor; }
