// The rental menu's place in the browser: the rentals' console (PesqVendaConsoleLocacao) on the
// browser's list, the rows it reads and the searches it asks for.
#include "consoles/browser/PesqVendaConsoleLocacao.h"
#include "consoles/browser/pesqVendaU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QItemSelectionModel>

#include <algorithm>

namespace {

namespace L = PesqVendaLocacao;

// A column absent from the result reads as an empty string instead of failing, so callers cannot
// tell a missing column from a blank one.
QString Campo(const TDataSet& ds, const char* nome)
{
    TField* f = ds.FindField(QLatin1String(nome));
    return f ? f->AsString() : QString();
}

} // namespace

// Ties the rentals' console to this form through callbacks that capture `this`, so the console
// must not outlive the form. The list is moved into the console, so every callback has to be set
// before that.
void TpesqVendaF::CriaMenuLocacao()
{
    L::TLista lista;
    lista.Marcadas = [this] { return LinhasMarcadas(); };
    // Rows count from 0 and records from 1, so row 4 moves the cursor to record 5. A negative row
    // reads the current record without moving.
    lista.Le = [this](int linha) {
        if (linha >= 0) qryLocaliza->SetRecNo(linha + 1);
        return LinhaLocacao();
    };
    lista.Posiciona = [this](const L::TItemLocacao& i) {
        return qryLocaliza->Active() &&
               qryLocaliza->Locate(QStringLiteral("REFERENCIA;COD_VENDAITEM"), QVariantList{i.Venda, i.Item});
    };
    lista.Quantas = [this] { return qryLocaliza->Active() ? qryLocaliza->RecordCount() : 0; };
    lista.Recarrega = [this](const L::TRecarga& r) { Recarrega(r); };
    lista.Receber = [this] { Receber(); };
    lista.Pausa = [this] { Timer4->SetEnabled(false); };
    lista.Relogio = [this] { return Relogio ? Relogio() : QDateTime::currentDateTime(); };
    Locacao = std::make_unique<L::TConsole>(this, *db_, std::move(lista));
    pmLocacao = Locacao->Menu();
    pmLocacao->OnPopup = [this](TObject*) { AbreMenuLocacao(); };
    miVerCadastroHotel = pmHotel->Add(QStringLiteral("Ver cadastro do cliente"));
    miVerCadastroHotel->OnClick = [this](TObject*) { Vercadastrodocliente1Click(); };

    // The marking order of the grid's rows, which the rental actions visit in turn.
    QObject::connect(suiDBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged,
                     [this](const QItemSelection& marcadas, const QItemSelection& desmarcadas) {
                         // A selection lists one index per cell, so a row turns up once per
                         // column; the search before adding keeps it once. Marking rows 4, 1 and 7
                         // and then unmarking 1 leaves 4, 7.
                         for (const QModelIndex& i : desmarcadas.indexes())
                             ordemMarcas_.erase(std::remove(ordemMarcas_.begin(), ordemMarcas_.end(), i.row()),
                                                ordemMarcas_.end());
                         for (const QModelIndex& i : marcadas.indexes())
                             if (std::find(ordemMarcas_.begin(), ordemMarcas_.end(), i.row()) == ordemMarcas_.end())
                                 ordemMarcas_.push_back(i.row());
                     });
}

void TpesqVendaF::Recarrega(const PesqVendaLocacao::TRecarga& r)
{
    using F = L::TRecarga::TForma;
    // The client, the forced charges and the condition are set before the switch because the
    // reload it starts runs with them in place.
    if (r.Cliente) ClienteFiltro = *r.Cliente;
    if (r.ForcarDiarias) ForcarDiarias = true;
    if (r.Condicao) CondicaoExtra = *r.Condicao;
    switch (r.Forma) {
    case F::Nenhuma: break;
    case F::Pesquisa: ExecutaPesquisa(); break;
    case F::MesmaLinha: AtualizaPesquisa(); break;
    case F::MesmaLinhaTodas:
        SomenteUm = false;
        AtualizaPesquisa();
        break;
    case F::SoALinha:
        // Raised for this one reload and lowered straight after, so later reloads are not held to
        // a single row.
        SomenteUm = true;
        AtualizaPesquisa();
        SomenteUm = false;
        break;
    case F::DiariaDaLinha: DiariaDeUm(); break;
    case F::ReleUm: AtualizaUm(); break;
    }
    // The extra condition lasts for this reload only, while the client filter set above stays.
    if (r.Condicao) CondicaoExtra = {};
    if (r.Unidades) Unidades->btnAtualizarUnidades->Click();
    if (r.Atrasadas) Atrasadas();
}

// Gives 0-based rows in the order they were marked, or the current row when none is marked. With a
// marking order of 4, 1, 7 and rows 1, 4, 9 selected, the result is 4, 1, 9.
std::vector<int> TpesqVendaF::LinhasMarcadas() const
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return {};
    const std::vector<int> selecionadas = suiDBGrid1->SelectedRows();
    if (selecionadas.empty()) return {qryLocaliza->RecNo() - 1};
    std::vector<int> linhas;
    // Recorded rows that are no longer selected are dropped here. The binary search relies on the
    // selected rows being in ascending order.
    for (int r : ordemMarcas_)
        if (std::binary_search(selecionadas.begin(), selecionadas.end(), r)) linhas.push_back(r);
    // Selected rows missing from the marking order still count, and go last.
    for (int r : selecionadas)
        if (std::find(linhas.begin(), linhas.end(), r) == linhas.end()) linhas.push_back(r);
    return linhas;
}

L::TLinhaLocacao TpesqVendaF::LinhaLocacao() const { return L::LinhaDe(*db_, *qryLocaliza); }

void TpesqVendaF::AbreMenuLocacao()
{
    for (TTimer* t : {Timer4, Timer6}) {
        t->SetInterval(0);
        t->SetEnabled(false);
    }
    L::TAbertura a;
    a.TrocasErradas = Filtros->TrocasErradas();
    a.GradeVazia = !qryLocaliza->Active() || qryLocaliza->IsEmpty();
    const std::vector<int> linhas = LinhasMarcadas();
    // Taken before the loop moves the cursor; 0 stands for a closed result and skips the restoring
    // below.
    const int atual = qryLocaliza->Active() ? qryLocaliza->RecNo() : 0;
    for (int r : linhas) {
        if (linhas.size() > 1) qryLocaliza->SetRecNo(r + 1);
        a.Linhas.push_back(LinhaLocacao());
    }
    // Moving the cursor may drop the marks: the current row and the marks back, in their order.
    if (linhas.size() > 1 && atual > 0) {
        qryLocaliza->SetRecNo(atual);
        suiDBGrid1->clearSelection();
        // Clearing the selection also empties the marking order through the selection handler, so
        // selecting again in this sequence rebuilds it as it was.
        for (int r : linhas) suiDBGrid1->SelectRow(r, true);
    }
    Locacao->Abre(a);
}

void TpesqVendaF::Vercadastrodocliente1Click()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    TField* f = qryLocaliza->FindField(QStringLiteral("COD_CLIENTE"));
    // A missing or null client is passed as 0.
    L::TConsole::VerCadastro(f && !f->IsNull() ? f->AsInteger() : 0);
}

// Runs the daily charges button for the current row alone, by way of the single-row flag and the
// saved keys, then returns to that row.
void TpesqVendaF::DiariaDeUm()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    SomenteUm = true;
    // Copied out before the click, since the result may be reloaded or closed by the time the row
    // is looked up again.
    const QString referencia = Campo(*qryLocaliza, "REFERENCIA"), item = Campo(*qryLocaliza, "COD_VENDAITEM");
    ReferenciaSalva = referencia;
    ItemSalvo = item;
    try {
        btnAtualizarDiarias->Click();
    } catch (...) {
        // The flag and keys are shared form state, so they are reset before the exception goes on;
        // otherwise the next run would still see this row.
        SomenteUm = false;
        ReferenciaSalva.clear();
        ItemSalvo.clear();
        throw;
    }
    SomenteUm = false;
    if (qryLocaliza->Active())
        qryLocaliza->Locate(
            QStringLiteral("REFERENCIA;COD_VENDAITEM"),
            QVariantList{referencia.toLongLong(), item.isEmpty() ? QVariant() : QVariant(item.toLongLong())});
    ReferenciaSalva.clear();
    ItemSalvo.clear();
}
