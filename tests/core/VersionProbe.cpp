// A program that does nothing: the build gives it a version record of its own, so
// the tests can read the record back from a real executable.
int main()
{
    return 0;
}
