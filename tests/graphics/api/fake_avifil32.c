/* Stands in for the movie library with three of its seventeen entries. */
static int calls;
void AVIFileInit(void) { ++calls; }
void AVIFileExit(void) { --calls; }
int AVIStreamWrite(void) { return calls; }
