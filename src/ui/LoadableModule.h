#pragma once
// A library beside the window library, opened the first time what it draws
// or plays is needed rather than at every start, so that the large Qt
// library it stands on (charts, 3-D graphs, media) is loaded only by those
// who use it. Opened once and never closed: what it made lives to the end.

#include <QString>

class LoadableModule {
public:
    // Opens the file, found through this library's run path, and finds the
    // entry in it. Where either fails and a failure text is given, says so
    // once on the log: the failure text, then the loader's reason.
    LoadableModule(const char* file, const char* entry, const char* failure = nullptr);

    // The entry as the function it is; null where the module did not open.
    template <typename Function>
    Function Entry() const
    {
        return reinterpret_cast<Function>(m_entry);
    }

    // The loader's reason the module did not open; empty where it did.
    const QString& Error() const { return m_error; }

private:
    void* m_entry = nullptr;
    QString m_error;
};
