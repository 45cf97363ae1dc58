/*
 * Turns a period chosen by day, by month or by typing into the drivers' summary. The two period
 * edits are the shared state: the radio buttons and combos write dates into them, and QtdeTrocas
 * reads them back, queries and fills the memo and the totals label. semEventos_ separates dates
 * written by the code from dates typed by the user.
 */
#include "consoles/browser/PesqVendaPainelMotoristas.h"

#include "consoles/browser/PesqVendaMotoristas.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

#include <QScrollBar>

namespace {

const char* const kMeses[] = {"TODOS", "JANEIRO", "FEVEREIRO", "MARÇO",   "ABRIL",    "MAIO",    "JUNHO",
                              "JULHO", "AGOSTO",  "SETEMBRO",  "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

} // namespace

// Relogio and Configuracao are called without a test later on, so both must be filled. The
// controls are created on `dono`, and this class has no destructor that deletes them.
TPainelMotoristas::TPainelMotoristas(QWidget* dono, TDatabase& db, TLigacao ligacao)
    : db_(db), ligacao_(std::move(ligacao))
{
    auto edit = [dono](const char* name, int x, int y, int w) {
        auto* e = new TEdit(dono);
        e->SetName(QLatin1String(name));
        e->SetBounds(x, y, w, 24);
        return e;
    };
    auto combo = [dono](const char* name, int x, int y, int w) {
        auto* c = new TComboBox(dono);
        c->SetName(QLatin1String(name));
        c->SetStyle(csDropDownList);
        c->SetBounds(x, y, w, 24);
        return c;
    };
    auto radio = [dono](const char* name, const char* caption, int x, int y, int w) {
        auto* r = new TRadioButton(dono);
        r->SetName(QLatin1String(name));
        r->SetCaption(QLatin1String(caption));
        r->SetBounds(x, y, w, 20);
        return r;
    };
    edtPeriodoMot1 = edit("edtPeriodoMot1", 1000, 550, 80);
    edtPeriodoMot2 = edit("edtPeriodoMot2", 1100, 550, 80);
    cbMesMot = combo("cbMesMot", 1000, 576, 110);
    for (const char* m : kMeses) cbMesMot->Items().Add(QString::fromUtf8(m));
    cbAnoMot = combo("cbAnoMot", 1114, 576, 76);
    rbHoje = radio("rbHoje", "Hoje", 1000, 604, 60);
    rbOntem = radio("rbOntem", "Ontem", 1062, 604, 64);
    rbOutro = radio("rbOutro", "Outro", 1128, 604, 62);
    mmMotoristas = new TMemo(dono);
    mmMotoristas->SetName(QStringLiteral("Memo1"));
    mmMotoristas->SetReadOnly(true);
    mmMotoristas->SetWordWrap(false);
    mmMotoristas->SetBounds(820, 438, 170, 74);
    lblTotaisMotoristas = new TLabel(dono);
    lblTotaisMotoristas->SetName(QStringLiteral("suiPanel1"));
    lblTotaisMotoristas->SetCaption(QStringLiteral("Tot.Entregas: 0000 / Tot.Trocas: 0000 / Tot.Geral: 0000"));
    lblTotaisMotoristas->SetBounds(620, 628, 375, 18);

    // The handlers capture `this`, so this object must stay alive and in place for as long as the
    // controls can raise events.
    cbMesMot->OnChange = [this](TObject*) { MesMotoristas(); };
    cbAnoMot->OnChange = [this](TObject*) { MesMotoristas(); };
    rbHoje->OnClick = [this](TObject*) {
        // Acts only if the button ended up checked, so an event raised while it is being unchecked
        // does not rewrite the period.
        if (rbHoje->Checked()) Dia(0);
    };
    rbOntem->OnClick = [this](TObject*) {
        if (rbOntem->Checked()) Dia(-1);
    };
    for (TEdit* e : {edtPeriodoMot1, edtPeriodoMot2})
        e->OnChange = [this](TObject*) {
            // Dia sets the flag while it writes the dates; without this exit its own text would
            // move the choice from "Hoje" to "Outro".
            if (semEventos_) return;
            semEventos_ = true;
            rbOutro->SetChecked(true);
            semEventos_ = false;
            if (PesqVendaRules::DataCampo(edtPeriodoMot1->Text()).isValid()) QtdeTrocas();
        };
}

void TPainelMotoristas::Mostra(bool locacao)
{
    for (QWidget* w : std::initializer_list<QWidget*>{edtPeriodoMot1, edtPeriodoMot2, cbMesMot, cbAnoMot, rbHoje,
                                                      rbOntem, rbOutro, mmMotoristas, lblTotaisMotoristas})
        w->setVisible(locacao);
    // The empty year list marks the first showing; later showings keep the period the user left.
    if (locacao && cbAnoMot->Items().Count() == 0) {
        const QDate hoje = ligacao_.Relogio().date();
        for (int ano = hoje.year() - 2; ano <= hoje.year() + 2; ++ano) cbAnoMot->Items().Add(QString::number(ano));
        // The list runs from two years back to two ahead, so index 2 is the current year: in 2024
        // it holds 2022 to 2026.
        cbAnoMot->SetItemIndex(2);
        cbMesMot->SetItemIndex(hoje.month());
        MesMotoristas();
    }
}

// `deslocamento` counts days from today: 0 is today, -1 yesterday. Both edits get the same date,
// and the events are held back so that a single query runs after both are set.
void TPainelMotoristas::Dia(int deslocamento)
{
    const QString d = ligacao_.Relogio().date().addDays(deslocamento).toString(QStringLiteral("dd/MM/yy"));
    semEventos_ = true;
    edtPeriodoMot1->SetText(d);
    edtPeriodoMot2->SetText(d);
    semEventos_ = false;
    QtdeTrocas();
}

// Does not call QtdeTrocas itself. The edits are written with events on, so their OnChange selects
// "Outro" and refreshes the summary.
void TPainelMotoristas::MesMotoristas()
{
    const int ano = cbAnoMot->Text().toInt();
    // An empty year combo reads as 0 and leaves the period alone.
    if (ano <= 0) return;
    const auto [de, ate] = PesqVendaRules::PeriodoMotoristas(qMax(0, cbMesMot->ItemIndex()), ano);
    edtPeriodoMot1->SetText(de);
    edtPeriodoMot2->SetText(ate);
}

void TPainelMotoristas::QtdeTrocas()
{
    namespace L = PesqVendaLocacao;
    // Cleared first, so that each early return below leaves no summary of an earlier period.
    mmMotoristas->Clear();
    L::TPeriodoMotoristas p;
    p.De = PesqVendaRules::DataCampo(edtPeriodoMot1->Text());
    p.Ate = PesqVendaRules::DataCampo(edtPeriodoMot2->Text());
    // An unreadable period leaves the box empty.
    if (!p.De.isValid() || !p.Ate.isValid()) return;
    // Taken from the button and not from the dates: today's date typed under "Outro" does not
    // count the open work.
    p.Hoje = rbHoje->Checked();
    const rtl::TIniFile ini(ligacao_.Configuracao());
    // A missing key reads as empty and gives false; only "SIM" in capitals turns it on.
    p.RetiradasSemTrocadas =
        ini.ReadString(QStringLiteral("CONFIG"), QStringLiteral("RETIRADAS_SEM_TROCADAS"), QString()).trimmed() ==
        QLatin1String("SIM");
    L::TResumoMotoristas r;
    try {
        r = L::ResumoMotoristas(L::LeMotoristas(db_, p));
    } catch (const std::exception& e) {
        // rtl::Exception carries its text in Message(); other exceptions only offer what().
        const auto* x = dynamic_cast<const rtl::Exception*>(&e);
        MessageDlg(x ? x->Message() : QString::fromUtf8(e.what()), mtError, {mbOK});
        return;
    }
    mmMotoristas->SetText(r.Linhas.join(QLatin1Char('\n')));
    lblTotaisMotoristas->SetCaption(r.Totais);
    // Shows the first driver again, wherever the previous text was scrolled to.
    mmMotoristas->verticalScrollBar()->setValue(0);
}
