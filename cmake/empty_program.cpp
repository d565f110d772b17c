// A program that does nothing: linked with one library, it needs exactly what that library drags in.
int main() {
    return 0;
}
