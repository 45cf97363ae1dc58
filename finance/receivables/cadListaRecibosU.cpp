/*
 * Builds a modal window that lists receipts between typed number limits and writes three workbooks
 * from the same rows. The filter button fills Linhas from the database; the grid and the three
 * export buttons then work from that one list, so a filter has to run before an export has rows to
 * work on. Queries, cell texts and the search for gaps belong to ListaRecibosRules, while the form
 * reads the boxes, fills the grid, and saves and opens the files.
 */
#include "finance/receivables/cadListaRecibosU.h"

#include "core/DadosU.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Shell.h"

#include <QDir>

namespace {

// A box that holds no whole number gives no limit: "15 " gives 15, while an empty box or "12a"
// gives nullopt.
std::optional<int> Bound(TEdit* e)
{
    bool ok = false;
    const int n = e->Text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

// Without a db the form works on dadosF->Dados, so dadosF must exist by then.
TcadListaRecibosF::TcadListaRecibosF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadListaRecibosF"));
    SetCaption(QStringLiteral("Lista de Recibos"));
    SetClientSize(760, 520);
    SetPosition(poScreenCenter);
    const vcl::TLabels label(this, 18);
    auto edit = [this](const QString& name, int l, int t) { return vcl::Make<TEdit>(this, name, {l, t, 80, 24}); };
    auto button = [this](const QString& name, const QString& caption, int l, int t, int w) {
        return vcl::Make<TButton>(this, name, caption, {l, t, w, 30});
    };
    label(QStringLiteral("Nº Recibo Normal:"), 10, 12, 130);
    edtNormalDe = edit(QStringLiteral("edtNormalDe"), 140, 8);
    label(QStringLiteral("à"), 226, 12, 14);
    edtNormalAte = edit(QStringLiteral("edtNormalAte"), 244, 8);
    label(QStringLiteral("Nº Recibo Fiscal:"), 10, 44, 130);
    edtFiscalDe = edit(QStringLiteral("edtFiscalDe"), 140, 40);
    label(QStringLiteral("à"), 226, 44, 14);
    edtFiscalAte = edit(QStringLiteral("edtFiscalAte"), 244, 40);
    FlatButton1 = button(QStringLiteral("FlatButton1"), QStringLiteral("&Filtar Recibos"), 340, 8, 130);
    FlatButton39 = button(QStringLiteral("FlatButton39"), QStringLiteral("Exportar Excel"), 340, 40, 130);
    FlatButton2 = button(QStringLiteral("FlatButton2"), QStringLiteral("Listar recibos normal faltando"), 476, 8, 270);
    FlatButton3 = button(QStringLiteral("FlatButton3"), QStringLiteral("Listar recibos fiscal faltando"), 476, 40, 270);
    grdRecibos = new TStringGrid(this);
    grdRecibos->SetName(QStringLiteral("grdRecibos"));
    grdRecibos->SetBounds(10, 80, 740, 430);
    const QStringList titles = ListaRecibosRules::Titulos();
    grdRecibos->SetColCount(titles.size());
    grdRecibos->SetRowCount(1);
    grdRecibos->SetFixedRows(1);
    // One width per title: the loop runs over Titulos(), so a title added there needs a width
    // here.
    const int widths[] = {70, 70, 330, 70, 90, 90};
    for (int c = 0; c < titles.size(); ++c) {
        grdRecibos->SetCells(c, 0, titles[c]);
        grdRecibos->SetColWidths(c, widths[c]);
    }
    FlatButton1->OnClick = [this](TObject*) { FlatButton1Click(); };
    // The exports read Linhas at the click, so they hold the last filtered rows even if the number
    // boxes were edited since.
    FlatButton39->OnClick = [this](TObject*) {
        Exporta(ListaRecibosRules::Export(Linhas), QStringLiteral("lista_recibos.xlsx"));
    };
    FlatButton2->OnClick = [this](TObject*) {
        Exporta(ListaRecibosRules::Missing(Linhas, false), QStringLiteral("recibos_normal_faltando.xlsx"));
    };
    FlatButton3->OnClick = [this](TObject*) {
        Exporta(ListaRecibosRules::Missing(Linhas, true), QStringLiteral("recibos_fiscal_faltando.xlsx"));
    };
}

void TcadListaRecibosF::FlatButton1Click()
{
    ListaRecibosRules::TFiltro f;
    f.NormalDe = Bound(edtNormalDe);
    f.NormalAte = Bound(edtNormalAte);
    f.FiscalDe = Bound(edtFiscalDe);
    f.FiscalAte = Bound(edtFiscalAte);
    Linhas = ListaRecibosRules::List(*db_, f);
    // Row 0 holds the titles, so three receipts need 4 rows. An empty result still keeps 2, and
    // the loop below blanks the spare one, which could otherwise go on showing a receipt of the
    // previous list.
    grdRecibos->SetRowCount(std::max<int>(2, Linhas.size() + 1));
    if (Linhas.isEmpty())
        for (int c = 0; c < grdRecibos->ColCount(); ++c) grdRecibos->SetCells(c, 1, QString());
    for (int r = 0; r < Linhas.size(); ++r) {
        const QStringList cells = ListaRecibosRules::Celulas(Linhas[r]);
        for (int c = 0; c < cells.size(); ++c) grdRecibos->SetCells(c, r + 1, cells[c]);
    }
}

bool TcadListaRecibosF::Exporta(const win::TWorkbook& w, const QString& nome)
{
    const QString path = QDir(PastaExportacao.isEmpty() ? QDir::tempPath() : PastaExportacao).filePath(nome);
    QString erro;
    if (!w.SaveToFile(path, &erro)) {
        MessageDlg(erro, mtInformation, {mbOK});
        return false;
    }
    // Reached only after the save succeeded, so the result true stands for a written file.
    win::ShellExecute(QStringLiteral("open"), path, QString(), QString(), win::SW_SHOWMAXIMIZED);
    return true;
}

namespace cadListaRecibosU {

void Open(TDatabase* db)
{
    TcadListaRecibosF form(nullptr, db);
    form.ShowModal();
}

} // namespace cadListaRecibosU
