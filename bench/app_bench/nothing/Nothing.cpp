// The start-up benchmark's baseline: a process that does nothing but start and end.
int main() {
    return 0;
}
