// A loadable library that is no plug-in: it exports no entry.
extern "C" __attribute__((visibility("default"))) int notAPlugin()
{
    return 42;
}
