int main() { return 1; }  // Placeholder; filled by its own change.
