#pragma once
// A shared library opened when it is first needed instead of at the
// program's start. The sound and video libraries bring well over a hundred
// libraries of their own; loading and binding them took more of the start
// than everything the windows do. Their users reach them through a table of
// function pointers, filled once from the library:
//
//   #define MY_FUNCTIONS(X) X(SDL_InitSubSystem) X(SDL_QuitSubSystem)
//   struct MyFunctions { MY_FUNCTIONS(MIRUNE_LAZY_POINTER) };
//   const MyFunctions *myFunctions()
//   {
//       static const auto loaded = helperlib::loadFunctions<MyFunctions>(
//           "libSDL2-2.0.so.0", [](helperlib::LazyLibrary &library, MyFunctions &table) {
//               return MY_FUNCTIONS(MIRUNE_LAZY_RESOLVE) true; });
//       return loaded.get();
//   }
//
// The table is null when the library or any of its functions is missing, so
// a machine without it loses that feature only. The header's declarations
// give each pointer its type, so a call through the table is checked as a
// direct call would be. Libraries opened this way stay loaded.

#include <QLibrary>
#include <QString>

#include <memory>

namespace helperlib {

class LazyLibrary {
public:
    explicit LazyLibrary(const QString &fileName) : library_(fileName) {}

    bool open() { return library_.isLoaded() || library_.load(); }

    template <class Function>
    bool resolve(const char *name, Function *&function)
    {
        function = reinterpret_cast<Function *>(library_.resolve(name));
        if (!function)
            missing_ = QString::fromLatin1(name);
        return function != nullptr;
    }

    // QLibrary tells nothing useful of a function it did not find.
    QString errorString() const
    {
        return missing_.isEmpty() ? library_.errorString()
                                  : QStringLiteral("%1 has no function %2").arg(library_.fileName(), missing_);
    }

private:
    QLibrary library_;
    QString missing_;
};

// Opens fileName and fills a Table with resolveAll(library, table); null
// when either fails, with the loader's reason in why where one is given.
template <class Table, class ResolveAll>
std::unique_ptr<const Table> loadFunctions(const QString &fileName, ResolveAll resolveAll, QString *why = nullptr)
{
    LazyLibrary library(fileName);
    auto table = std::make_unique<Table>();
    if (library.open() && resolveAll(library, *table))
        return table;
    if (why)
        *why = library.errorString();
    return nullptr;
}

} // namespace helperlib

// One member of a function table, typed by the library's own declaration.
#define MIRUNE_LAZY_POINTER(name) decltype(&::name) name = nullptr;
// One step of filling a table: `library.resolve(...) &&`.
#define MIRUNE_LAZY_RESOLVE(name) library.resolve(#name, table.name) &&
