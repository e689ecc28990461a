#pragma once
// A library of graphs beside the window library, opened the first time a
// graph of its kind is made rather than at every start, so that the large Qt
// library it draws with is loaded only by those who look at such a graph.
// Opened once and never closed: the graphs it made live to the end.

#include <QString>

class GraphModule {
public:
    // Opens the file, found through this library's run path, and finds the
    // entry in it. Where either fails, says so once on the log: the failure
    // text, then the loader's reason.
    GraphModule(const char* file, const char* entry, const char* failure);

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
