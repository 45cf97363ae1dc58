// "Inutilização de NFC-e": its defaults, the three refusals with the control each one focuses,
// and the answers kept only by "Inutilizar agora".

#include "fiscal/issuing/NumberVoidingDialog.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

namespace {

// Drives one shown form through three refused clicks and then an accepted one, so the refused
// rounds also show that the result fields stay empty until the answers are confirmed.
class NumberVoidingDialog : public vcltest::TScreenTest {};

TEST_F(NumberVoidingDialog, RefusalsFocusTheirControlAndOnlyConfirmingKeepsTheAnswers)
{
    TcadInutilizaNFCeU d;
    vcltest::ShowForm(&d);
    EXPECT_EQ(d.Caption(), "Inutilização de NFC-e");
    EXPECT_EQ(d.mmJustificativa->Text().trimmed(), "Sistema pulou numeração.");
    EXPECT_FALSE(d.chkNaoImprimir->Checked());
    vcltest::SavePng(&d, "inutilizacao-nfce");

    struct TCaso {
        QString notas, justificativa, serie;
        TControl* foco;
        const char* aviso;
    };
    // Each case spoils one answer and keeps the other two valid, so its warning has a single
    // cause. "Pulou numeros" has 13 characters, two short of the minimum.
    const std::vector<TCaso> casos = {
        {"", "Sistema pulou numeração.", "1", d.mmNotas, "Favor informar a(s) nota(s)!"},
        {"100,102", "Pulou numeros", "1", d.mmJustificativa, "A justificativa deve ter no mínimo 15 letras!"},
        {"100,102", "Sistema pulou numeração.", "", d.edtSerie, "Favor informar a série!"},
    };
    for (const TCaso& c : casos) {
        d.mmNotas->SetText(c.notas);
        d.mmJustificativa->SetText(c.justificativa);
        d.edtSerie->SetText(c.serie);
        // Focus is parked on a control that none of the cases expects, so the focus check passes
        // only if the click moved it.
        d.chkNaoImprimir->SetFocus();
        vcltest::ExpectDialog(c.aviso);
        d.FlatButton6->Click();
        EXPECT_EQ(d.ActiveControl(), c.foco) << c.aviso;
        EXPECT_TRUE(d.Notas.isEmpty()) << c.aviso;
        EXPECT_EQ(d.ModalResult(), mrNone) << c.aviso;
    }

    // The same form is reused and the last refusal left the series empty, so the answers are set
    // again before confirming.
    d.mmNotas->SetText("100-105,110");
    d.mmJustificativa->SetText("Sistema pulou numeração.");
    d.edtSerie->SetText("2");
    d.edtAno->SetText("2026");
    d.chkNaoImprimir->SetChecked(true);
    d.FlatButton6->Click();
    EXPECT_EQ(d.ModalResult(), mrOk);
    EXPECT_EQ(d.Notas, "100-105,110");
    EXPECT_EQ(d.Serie, "2");
    EXPECT_EQ(d.Ano, "2026");
    EXPECT_EQ(d.Justificativa, "Sistema pulou numeração.");
    EXPECT_TRUE(d.NaoImprimir);
}

} // namespace
