#include <cstdio>

// Placeholder: the generator lands with the asset work.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <stage directory>\n", argv[0]);
        return 2;
    }
    return 0;
}
