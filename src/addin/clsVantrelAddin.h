#pragma once
// The add-in object the host creates: it registers the transfer command and
// the command that forgets the chosen database, answers the framework
// version and shows the About and Properties boxes.

#include "addin/DesktopAddinInterfaces.h"

struct AddinVersion {
    int Major;
    int Minor;
    int Revision;
};
inline constexpr AddinVersion kAddinVersion{1, 0, 81};

class clsVantrelAddin : public desktop::IDesktopAddin {
public:
    ~clsVantrelAddin() override;

    void OnInitialize(std::shared_ptr<desktop::IDesktopApplication> host, qint32 cookie, qint32 desktopVersion,
                      qint32 lParam, qint32& pbSuccess) override;
    void OnUninitialize() override {}
    void GetFrameworkVersion(qint32& version) override { version = 2; }
    void ShowAboutBox() override;
    void ShowProperties() override;

    // The toolbar image when the settings name none: "ToolBarImg.bmp" in the
    // add-in library's own folder.
    static QString DefaultToolBarImage();

private:
    std::shared_ptr<desktop::IDesktopApplication> m_host;
};
