/* Exports one decorated name and one plain name for the loader tests. */
int _Probe_8(int a, int b) { return a * 10 + b; }
int plain_probe(void) { return 42; }
