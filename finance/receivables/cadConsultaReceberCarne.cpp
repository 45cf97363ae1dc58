// The receivables console's "Imprimir &Carnê" and "I&mprimir Promissória": the selected
// instalments read by their keys and printed as booklet coupons or promissory notes in the preview;
// "Imprimir Capa": the booklet cover of the current row and the selection; "Imprimir Aceite": the
// acceptance forms of every row of the result.

#include "core/DadosU.h"
#include "finance/receivables/CarneRules.h"
#include "finance/receivables/ReceberRules.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "finance/receivables/relCapaCarneU.h"
#include "finance/receivables/relCarneU.h"
#include "finance/receivables/relPromissoria2.h"
#include "finance/receivables/relReceber2U.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"

#include <QFile>
#include <QHash>

#include <algorithm>

namespace {

// The current row's key, and its own values for rows from before keys existed.
CarneRules::TChave ChaveDaLinha(TDataSet* q)
{
    auto f = [q](const char* n) { return q->FieldByName(QLatin1String(n)); };
    CarneRules::TChave k;
    k.RecCodigo = f("REC_CODIGO")->AsInteger();
    k.CodCliente = f("COD_CLIENTE")->AsInteger();
    // A NULL sale number leaves the key's default in place instead of turning into sale number 0.
    if (!f("NOTA_FISCAL")->IsNull()) k.NotaFiscal = f("NOTA_FISCAL")->AsInteger();
    k.Parcela = f("PARCELA")->AsInteger();
    // Date 0 stands for an instalment with no payment date.
    k.DtPgto = f("DT_PGTO")->IsNull() ? 0 : f("DT_PGTO")->AsDateTime();
    k.VlParcela = rtl::Currency(f("VL_PARCELA")->AsFloat());
    return k;
}

} // namespace

// Builds the keys in the order the grid reports its selection; a closed or empty result gives an
// empty list.
QList<CarneRules::TChave> TcadConsultaReceberF::ChavesSelecionadas()
{
    QList<CarneRules::TChave> out;
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return out;
    std::vector<int> rows = suiDBGrid1->SelectedRows();
    // With fewer than two rows selected the current row is added unless already there. Grid rows
    // count from 0 and RecNo from 1: with grid row 4 selected and RecNo 3, rows becomes 4 and 2,
    // and records 5 and 3 are read.
    if (rows.size() < 2) {
        const int current = qryReceber->RecNo() - 1;
        if (std::find(rows.begin(), rows.end(), current) == rows.end()) rows.push_back(current);
    }
    // Reading the keys moves the console's query, so its record is restored afterwards.
    const int keep = qryReceber->RecNo();
    for (int r : rows) {
        qryReceber->SetRecNo(r + 1);
        out << ChaveDaLinha(qryReceber);
    }
    qryReceber->SetRecNo(keep);
    return out;
}

// Reads the instalments afresh by key, then adds the company's data and the monthly rate. Nothing
// is shown when no instalment is found.
void TcadConsultaReceberF::ImprimirPromissria1Click()
{
    const QList<CarneRules::TParcela> rows = CarneRules::Le(*db_, ChavesSelecionadas(), false);
    if (rows.isEmpty()) return;
    CarneRules::TEmpresa e;
    TQuery q(db_);
    q.SQL.SetText(
        QStringLiteral("SELECT RAZAO_SOCIAL, CNPJ, CIDADE, ESTADO FROM EMPRESA WHERE COD_EMPRESA = :pEmpresa"));
    // Company 1 is used when there is no data module to name the current one.
    q.ParamByName(QStringLiteral("pEmpresa")).SetAsInteger(dadosF ? dadosF->CompanyCode : 1);
    q.Open();
    // If the company is not found, the notes are still printed, with its fields left at their
    // defaults.
    if (!q.IsEmpty())
        e = {q.Fields(0)->AsString(), q.Fields(1)->AsString(), q.Fields(2)->AsString(), q.Fields(3)->AsString()};
    q.Close();
    const ReceberRules::TJuros j = ReceberRules::ReadJuros(*db_);
    // An unset monthly rate counts as 0.
    TrelPromissoria2F rel(rows, e, j.PcMes.value_or(0));
    const QString picture = win::MapPath(QStringLiteral("c:\\rivurudi\\mirav\\imagens\\promissoria.bmp"));
    // The background picture is optional; without the file the notes print without it.
    if (QFile::exists(picture)) rel.imgPromissoria->LoadFromFile(picture);
    if (!rel.Preview()) MessageDlg(rel.ErrorText(), mtInformation, {mbOK});
}

// Follows the same path as the promissory notes, but needs only the company's trade name and the
// rate.
void TcadConsultaReceberF::ImprimirCarn1Click()
{
    const QList<CarneRules::TParcela> rows = CarneRules::Le(*db_, ChavesSelecionadas(), true);
    if (rows.isEmpty()) return;
    const QString fantasia = db_->QueryValue(QStringLiteral("SELECT FANTASIA FROM EMPRESA WHERE COD_EMPRESA = ?"),
                                             {dadosF ? dadosF->CompanyCode : 1})
                                 .toString();
    TrelCarneF rel(rows, fantasia, ReceberRules::ReadJuros(*db_).PcMes.value_or(0));
    if (!rel.Preview()) MessageDlg(rel.ErrorText(), mtInformation, {mbOK});
}

void TcadConsultaReceberF::ImprimirCapa1Click()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    auto f = [&](const char* n) { return qryReceber->FieldByName(QLatin1String(n)); };
    // The cover's details come from the current row alone; the selection contributes just the due
    // dates.
    const QList<CarneRules::TParcela> atual = CarneRules::Le(*db_, {ChaveDaLinha(qryReceber)}, false);
    if (atual.isEmpty()) return;
    // Fewer than two selected: the current row joins them; then the grid's selection order.
    std::vector<int> rows = suiDBGrid1->SelectedRows();
    const int keep = qryReceber->RecNo();
    // The same rule as in ChavesSelecionadas, where keep - 1 is the current row counted from 0.
    if (rows.size() < 2 && std::find(rows.begin(), rows.end(), keep - 1) == rows.end()) rows.push_back(keep - 1);
    QList<rtl::TDateTime> vencimentos;
    for (int r : rows) {
        qryReceber->SetRecNo(r + 1);
        // A NULL due date goes in as 0 instead of being skipped, so the list has one date per row.
        vencimentos << (f("DT_VENCIMENTO")->IsNull() ? rtl::TDateTime(0) : f("DT_VENCIMENTO")->AsDateTime());
    }
    qryReceber->SetRecNo(keep);
    TrelCapaCarneF rel(CarneRules::Capa(atual.first(), vencimentos));
    if (dadosF) {
        // Each logo is loaded only if its file exists, so a missing one does not stop the cover.
        if (QFile::exists(dadosF->LogoMarca[4])) rel.imgLogo7->LoadFromFile(dadosF->LogoMarca[4]);
        if (QFile::exists(dadosF->LogoMarca[5])) rel.imgLogo8->LoadFromFile(dadosF->LogoMarca[5]);
    }
    if (!rel.Preview()) MessageDlg(rel.ErrorText(), mtInformation, {mbOK});
}

// Covers the whole result, whatever is selected, and prints the forms in the order of the grid.
void TcadConsultaReceberF::ImprimirAceite1Click()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    btnImprimir->SetEnabled(false);
    // The destructor turns the button back on at every way out: the early return, the end of the
    // preview or an exception.
    struct TReabre {
        TButton* b;
        ~TReabre() { b->SetEnabled(true); }
    } reabre{btnImprimir};
    // The rows of the console's result, read again by their keys.
    QList<CarneRules::TChave> chaves;
    const int keep = qryReceber->RecNo();
    for (qryReceber->First(); !qryReceber->Eof(); qryReceber->Next()) { chaves << ChaveDaLinha(qryReceber); }
    qryReceber->SetRecNo(keep);
    QList<CarneRules::TParcela> rows = CarneRules::Le(*db_, chaves, false);
    if (rows.isEmpty()) return;
    // In the console's order, as the user sees them.
    QHash<int, int> posicao;
    // The first position of a key wins if it appears twice. Rows without a key are left out of the
    // map and handled by the default in the sort.
    for (int i = 0; i < chaves.size(); ++i)
        if (chaves[i].RecCodigo > 0 && !posicao.contains(chaves[i].RecCodigo)) posicao.insert(chaves[i].RecCodigo, i);
    // With the console showing keys 30, 10, 20 and the rows read as 10, 20, 30, their positions
    // are 1, 2, 0 and the result is 30, 10, 20. A key not in the map gets chaves.size() and goes
    // last; the stable sort keeps such rows in the order they were read.
    std::stable_sort(rows.begin(), rows.end(), [&](const CarneRules::TParcela& a, const CarneRules::TParcela& b) {
        return posicao.value(a.RecCodigo, int(chaves.size())) < posicao.value(b.RecCodigo, int(chaves.size()));
    });
    TrelReceber2F::TOpcoes o;
    o.PcMes = ReceberRules::ReadJuros(*db_).PcMes.value_or(0);
    o.Agora = rtl::Now();
    o.ImprimirJuros = cbImprimirJuros->Checked();
    // Telephone numbers are printed according to the user's right to see them.
    o.Telefones = Direito(QStringLiteral("USUARIOS_TELEFONE_VER"));
    TrelReceber2F rel(rows, o);
    const QString imagem = db_->QueryValue(QStringLiteral("SELECT IMAGEM FROM EMPRESA WHERE COD_EMPRESA = ?"),
                                           {dadosF ? dadosF->CompanyCode : 1})
                               .toString()
                               .trimmed();
    // The stored path is mapped before both the existence test and the load, so the two look at
    // the same file.
    if (!imagem.isEmpty() && QFile::exists(win::MapPath(imagem))) rel.imgEmpresa->LoadFromFile(win::MapPath(imagem));
    if (!rel.Preview()) MessageDlg(rel.ErrorText(), mtInformation, {mbOK});
}
