#include "ui/mainwindow/fontsahead.h"

#include <dlfcn.h>
#include <system_error>

FontConfigurationAhead::FontConfigurationAhead()
{
    // The library the toolkit was loaded with; on a system where it uses none there is nothing to
    // read ahead.
    void *library = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return;
    using Init = int (*)();
    if (const auto init = reinterpret_cast<Init>(dlsym(library, "FcInit"))) {
        try {
            m_thread = std::thread(init);
        } catch (const std::system_error &) {
            // No thread to spare: the toolkit reads it when it needs it, as it would anyway.
        }
    }
    // The toolkit's own reference keeps it loaded.
    dlclose(library);
}

FontConfigurationAhead::~FontConfigurationAhead()
{
    finish();
}

void FontConfigurationAhead::finish()
{
    if (m_thread.joinable())
        m_thread.join();
}
