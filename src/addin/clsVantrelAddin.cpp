/*
 * Hooks the add-in into the host: initialisation publishes the host through GlobalsModule, then
 * registers two commands and sets up their texts and images in the host's command registry. An
 * initialisation has to come before the About and Properties boxes, because they reach the host
 * through that shared pointer. The object also keeps its own reference, which lets the destructor
 * tell whether the shared one is still its own.
 */
#include "addin/clsVantrelAddin.h"

#include "addin/ClearDBPath.h"
#include "addin/DateBookCommand.h"
#include "addin/GlobalsModule.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace {

// Joins the three texts with tabs into the one string handed to SetupCommand, so none of them may
// hold a tab itself; the bytes are read as Latin-1.
QString commandTexts(const char* menuCaption, const char* description, const char* shortCaption)
{
    return QString::fromLatin1(menuCaption) + QLatin1Char('\t') + QString::fromLatin1(description) +
           QLatin1Char('\t') + QString::fromLatin1(shortCaption);
}

} // namespace

clsVantrelAddin::~clsVantrelAddin()
{
    // The host's reference goes with the object the host destroys, unless a
    // later add-in object has put its own in place.
    if (m_host && GlobalsModule::DesktopApp == m_host)
        GlobalsModule::DesktopApp.reset();
}

QString clsVantrelAddin::DefaultToolBarImage()
{
    // dladdr finds the loaded library that holds this very function, so the path is the add-in's
    // and not the host program's. It answers 0 on failure, and the bare file name is then used.
    Dl_info library{};
    if (dladdr(reinterpret_cast<void*>(&clsVantrelAddin::DefaultToolBarImage), &library) == 0 || !library.dli_fname)
        return QStringLiteral("ToolBarImg.bmp");
    return QFileInfo(QString::fromLocal8Bit(library.dli_fname)).absolutePath() + QStringLiteral("/ToolBarImg.bmp");
}

void clsVantrelAddin::OnInitialize(std::shared_ptr<desktop::IDesktopApplication> host, qint32 cookie,
                                   qint32 /*desktopVersion*/, qint32 /*lParam*/, qint32& pbSuccess)
{
    GlobalsModule::Trapped(
        [&] {
            // Copied before the next line moves host away; the destructor compares this copy with
            // the shared pointer.
            m_host = host;
            GlobalsModule::DesktopApp = std::move(host);
            desktop::IDesktopApplication& app = GlobalsModule::Host();
            const std::shared_ptr<desktop::ICommandRegistry> registry = app.CommandRegistry();
            const qint32 transfer =
                registry->RegisterCommand(cookie, QStringLiteral("DateBookCommand"), std::make_shared<DateBookCommand>());
            const QString transferTexts = commandTexts("&Import from Vantrel",
                                                       "Add Vantrel dates and events to Palm DateBook and To Do List",
                                                       "Import from Vantrel");
            const QString image = app.Settings()->Read(GlobalsModule::kAppTitle, QStringLiteral("AddinToolBarImage"),
                                                       QStringLiteral("ImagePath"), DefaultToolBarImage());
            registry->SetupCommand(transfer, image, transferTexts, 12);
            const QString clearTexts = commandTexts("&Select New Vantrel Database",
                                                    "Select a new Vantrel database for the current user",
                                                    "Select New Vantrel Database");
            const qint32 clear =
                registry->RegisterCommand(cookie, QStringLiteral("ClearDBPath"), std::make_shared<ClearDBPath>());
            registry->SetupCommand(clear, QStringLiteral("0"), clearTexts, 12);
            // Reached only once both commands are registered and set up; a failure at an earlier
            // step goes to the handler below, which answers 0.
            pbSuccess = 1;
        },
        [&](const desktop::DesktopError& failure) {
            GlobalsModule::ShowErrorOccurred(failure);
            pbSuccess = 0;
        });
}

void clsVantrelAddin::ShowAboutBox()
{
    GlobalsModule::Host().ShowMessage(QStringLiteral("Vantrel Add in for Palm Version %1.%2.%3")
                                          .arg(kAddinVersion.Major)
                                          .arg(kAddinVersion.Minor)
                                          .arg(kAddinVersion.Revision),
                                      GlobalsModule::kAppTitle, desktop::MessageIcon::None);
}

void clsVantrelAddin::ShowProperties()
{
    GlobalsModule::Host().ShowMessage(QStringLiteral("No custom properties"), GlobalsModule::kAppTitle,
                                      desktop::MessageIcon::None);
}
