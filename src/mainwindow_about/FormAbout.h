#pragma once

#include <memory>
#include <string>

#include "mainwindow_about/UpdateCheck.h"
#include "platform/forms/TForm.h"

class TButton;
class TImage;
class TImageView;
class TLabel;

// The About box: the product, its description and version, the home address, and a link
// to the downloads page when another version is published. It opens at once; the update
// check runs in the background and shows the link when its answer comes.
class TFormAbout : public TForm {
  public:
    static constexpr int kClientWidth = 517;
    static constexpr int kClientHeight = 215;

    explicit TFormAbout(TComponent* owner);
    ~TFormAbout() override;

    TImageView* ImageIcon = nullptr;
    TLabel* LabelProduct = nullptr;
    TLabel* LabelDescription = nullptr;
    TLabel* LabelVersion = nullptr;
    TLabel* LabelLink = nullptr;
    TLabel* LabelHome = nullptr;
    TButton* ButtonClose = nullptr;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    // Asks once whether this version is current; LabelLink shows when it is not.
    void ShowNewVersionLink();
    void LabelLinkClick(TObject* Sender);
    void LabelHomeClick(TObject* Sender);
    void ButtonCloseClick(TObject* Sender);

    // The home and downloads pages (build options; empty: nothing shown or opened).
    static std::string HomeUrl();
    static std::string DownloadsUrl();

    // The running check (tests wait for it).
    const UpdateCheck& Check() const { return m_check; }

  private:
    void Build();
    std::unique_ptr<TImage> m_icon;
    UpdateCheck m_check;
};

// Shows the About box modally over `owner`, then deletes it.
void ShowAboutBox(TComponent* owner);
