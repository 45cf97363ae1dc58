/*
 * Lets the user pick cities, employees or machines and a period, then previews the visit report
 * for them. Changing the kind reloads the left list and empties the right one, and Move carries
 * entries between the two. Confirmar reads the right list and the period, gets the SQL and its
 * parameters from the rules and passes them to a report form. The texts in the lists are
 * themselves the filter values, so they must stay exactly as AvailableEntries gave them.
 */
#include "services/office/FiltraVisitaU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "services/office/relVisitasU.h"

#include <QFileInfo>

namespace F = FiltraVisitaRules;

// The database may be null here, and the logo is then not looked up, but one must be present by
// the time the form is shown, because AtualizaLista dereferences it.
TFiltraVisitaF::TFiltraVisitaF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("FiltraVisitaF"));
    SetCaption(QStringLiteral("Filtro de Visitas"));
    SetClientSize(560, 360);
    SetPosition(poMainFormCenter);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (dadosF) UserName = dadosF->UserLogin;
    if (db_) {
        const QString file = db_->QueryValue(QStringLiteral("SELECT FIRST 1 IMAGEM FROM EMPRESA")).toString().trimmed();
        // IMAGEM holds a file path, mapped for this platform; when it is blank, LogoFile stays as
        // it was.
        if (!file.isEmpty()) LogoFile = win::MapPath(file);
    }

    vcl::MakeLabel(this, QStringLiteral("Relatório por"), {8, 8, 200, 16});
    cbRelatorio = vcl::Make<TComboBox>(this, QStringLiteral("cbRelatorio"), {8, 26, 200, 24});
    cbRelatorio->SetStyle(csDropDownList);
    cbRelatorio->Items().AddStrings(
        {QStringLiteral("CIDADE"), QStringLiteral("FUNCIONÁRIO"), QStringLiteral("MÁQUINA")});
    lblLista = vcl::MakeLabel(this, QString(), {8, 58, 220, 16});
    lbLista = vcl::Make<TListBox>(this, QStringLiteral("lbLista"), {8, 76, 220, 220});
    lblSelecionados = vcl::MakeLabel(this, QString(), {332, 58, 220, 16});
    lbSelecionados = vcl::Make<TListBox>(this, QStringLiteral("lbSelecionados"), {332, 76, 220, 220});
    auto botao = [this](const char* name, const QString& caption, int top) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {236, top, 88, 28});
    };
    btnIncluir = botao("btnIncluir", QStringLiteral("&Incluir"), 96);
    btnRetirar = botao("btnRetirar", QStringLiteral("R&etirar"), 132);
    btnIncluirTodos = botao("btnIncluirTodos", QStringLiteral("Incluir &Todos"), 180);
    btnRetirarTodos = botao("btnRetirarTodos", QStringLiteral("Retirar T&odos"), 216);
    vcl::MakeLabel(this, QStringLiteral("Período:"), {8, 312, 60, 16});
    edtPeriodo1 = vcl::Make<TMaskEdit>(this, QStringLiteral("edtPeriodo1"), {70, 308, 80, 24});
    edtPeriodo1->SetEditMask(QStringLiteral("!99/99/99;1;_"));
    vcl::MakeLabel(this, QStringLiteral("a"), {156, 312, 12, 16});
    edtPeriodo2 = vcl::Make<TMaskEdit>(this, QStringLiteral("edtPeriodo2"), {170, 308, 80, 24});
    edtPeriodo2->SetEditMask(QStringLiteral("!99/99/99;1;_"));
    btnConfirmar =
        vcl::Make<TButton>(this, QStringLiteral("btnConfirmar"), QStringLiteral("&Confirmar"), {432, 306, 120, 30});

    OnShow = [this](TObject*) { FormShow(); };
    cbRelatorio->OnChange = [this](TObject*) { AtualizaLista(); };
    btnIncluir->OnClick = [this](TObject*) { Move(lbLista, lbSelecionados, false); };
    lbLista->OnDblClick = [this](TObject*) { Move(lbLista, lbSelecionados, false); };
    btnRetirar->OnClick = [this](TObject*) { Move(lbSelecionados, lbLista, false); };
    lbSelecionados->OnDblClick = [this](TObject*) { Move(lbSelecionados, lbLista, false); };
    btnIncluirTodos->OnClick = [this](TObject*) { Move(lbLista, lbSelecionados, true); };
    btnRetirarTodos->OnClick = [this](TObject*) { Move(lbSelecionados, lbLista, true); };
    // Leaving the first date proposes the end of the period and replaces whatever the second field
    // held; an empty proposal leaves that field alone.
    edtPeriodo1->OnExit = [this](TObject*) {
        const QString fim = cadVisitasRules::PeriodEnd(edtPeriodo1->Text());
        if (!fim.isEmpty()) edtPeriodo2->SetText(fim);
    };
    btnConfirmar->OnClick = [this](TObject*) { Confirmar(); };
}

F::TChoice TFiltraVisitaF::Choice() const
{
    const int i = cbRelatorio->ItemIndex();
    // Index 1 and no selection (-1) both give Employee, the kind FormShow starts with.
    return i == 0 ? F::TChoice::City : i == 2 ? F::TChoice::Machine : F::TChoice::Employee;
}

void TFiltraVisitaF::FormShow()
{
    // Every showing starts again with "FUNCIONÁRIO" and fresh lists; the lists are filled by a
    // direct call, not left to the combo's OnChange.
    cbRelatorio->SetItemIndex(1);
    AtualizaLista();
    cbRelatorio->SetFocus();
}

void TFiltraVisitaF::AtualizaLista()
{
    lblLista->SetCaption(F::ListCaption(Choice()));
    lblSelecionados->SetCaption(F::SelectedCaption(Choice()));
    // Entries already chosen are dropped, since ReportSql compares all of them with the columns of
    // one kind.
    lbSelecionados->Items().Clear();
    lbLista->Items().Clear();
    lbLista->Items().AddStrings(F::AvailableEntries(*db_, Choice()));
}

// Takes each entry out of one list as it goes into the other, so it is never offered and chosen at
// once. Entries are added at the end, so one that is put back does not return to its sorted place.
void TFiltraVisitaF::Move(TListBox* from, TListBox* to, bool all)
{
    if (all) {
        for (int i = 0; i < from->Items().Count(); ++i) to->Items().Add(from->Items()[i]);
        from->Items().Clear();
        return;
    }
    const int i = from->ItemIndex();
    if (i < 0 || i >= from->Items().Count()) return;
    // Copied before the deletion, after which i would point to the next entry.
    to->Items().Add(from->Items()[i]);
    from->Items().Delete(i);
}

void TFiltraVisitaF::Confirmar()
{
    QString de = edtPeriodo1->Text(), ate = edtPeriodo2->Text();
    cadVisitasRules::NormalisePeriod(de, ate);
    // No usable period means all periods, so both fields are blanked to show what the report will
    // cover.
    if (de.isEmpty()) {
        edtPeriodo1->SetText(QString());
        edtPeriodo2->SetText(QString());
    }
    btnConfirmar->SetEnabled(false);
    // Draws the disabled button at once, before the query and the preview keep the program busy.
    btnConfirmar->Repaint();
    // The button comes back on every path, a failure included.
    struct TEnable {
        TButton* b;
        ~TEnable() { b->SetEnabled(true); }
    } enable{btnConfirmar};
    QStringList escolhidos;
    for (int i = 0; i < lbSelecionados->Items().Count(); ++i) escolhidos << lbSelecionados->Items()[i];
    // Stops before a report is built; past this point ReportSql always has at least one entry to
    // match.
    if (escolhidos.isEmpty()) {
        MessageDlg(F::NoneChosenMessage(Choice()), mtWarning, {mbOK}, QStringLiteral("Informação"));
        return;
    }
    // A local object, so the report form and its data are gone when Confirmar returns.
    TrelVisitasF relatorio(db_);
    relatorio.Choice = Choice();
    // The normalised texts, not the fields' own, so the report gets the same period as the query.
    relatorio.From = de;
    relatorio.To = ate;
    relatorio.UserName = UserName;
    relatorio.PrintedAt = rtl::QDateTimeToDateTime(Now());
    relatorio.LoadLogo(LogoFile);
    QVariantList params;
    relatorio.Open(F::ReportSql(Choice(), escolhidos, User, de, ate, params), params);
    relatorio.QuickRep1->Preview();
}
