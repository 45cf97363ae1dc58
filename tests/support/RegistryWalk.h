#pragma once
// Opens every screen the main window's registry knows, one after the other, on the station the
// test has built: each opener runs on the given main window, every form it shows modally is
// closed at once (Cancel) after its FormShow has run, and a form it leaves shown is closed after
// it. A registry's test walks the registry itself, so a new registration is opened
// without a test of its own.

#include "core/ScreenRegistryNames.h"
#include "core/principalU.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"

#include <QApplication>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <exception>
#include <vector>

namespace registrywalk {

struct TOpening {
    QString Name;
    QStringList Forms;   // the class names of the forms it showed, in order
    QStringList Dialogs; // the texts of the dialogs it showed
    QString Error;       // what the opener raised, empty when nothing
};

inline QSet<QWidget*> ShownForms()
{
    QSet<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && dynamic_cast<TForm*>(w)) out.insert(w);
    return out;
}

inline std::vector<TOpening> OpenEach(TprincipalF& main, const QStringList& names)
{
    std::vector<TOpening> out;
    TOpening* current = nullptr;
    // Dialogs are answered safely and recorded instead of failing the test here: the test says
    // what each screen may show.
    vcltest::SetFailureHandler([](const QString&) {});
    SetModalHook([&current](TForm& form) {
        if (current) current->Forms << form.ClassName();
        return mrCancel;
    });
    for (const QString& name : names) {
        out.push_back({name, {}, {}, {}});
        current = &out.back();
        vcltest::Reset();
        const QSet<QWidget*> before = ShownForms();
        try {
            if (!PrincipalScreens::Open(name, main)) current->Error = QStringLiteral("not registered");
        } catch (const rtl::EAbort&) {
            // The silent exception: a cancelled dialog, as the program takes it.
        } catch (const std::exception& e) {
            current->Error = QString::fromUtf8(e.what());
        } catch (...) {
            current->Error = QStringLiteral("unknown exception");
        }
        vcltest::ProcessEvents();
        for (QWidget* w : ShownForms()) {
            if (before.contains(w)) continue;
            auto* form = dynamic_cast<TForm*>(w);
            current->Forms << form->ClassName();
            form->Close();
        }
        vcltest::ProcessEvents();
        current->Dialogs = vcltest::ShownTexts();
    }
    current = nullptr;
    vcltest::Install();
    vcltest::SetFailureHandler([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    vcltest::Reset();
    return out;
}

// Every name registered.
inline std::vector<TOpening> OpenEvery(TprincipalF& main) { return OpenEach(main, PrincipalScreens::Registered()); }

inline std::string Describe(const TOpening& o)
{
    return (o.Name + QStringLiteral(": forms [") + o.Forms.join(QStringLiteral(", ")) + QStringLiteral("] dialogs [") +
            o.Dialogs.join(QStringLiteral(" | ")) + QStringLiteral("] ") + o.Error)
        .toStdString();
}

} // namespace registrywalk
