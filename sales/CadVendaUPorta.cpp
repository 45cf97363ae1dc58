// The sale screen's side of ISaleScreen: what the units around it ask, answered from its own
// header and commands.

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaDocumentoDados.h"
#include "sales/CadVendaImpressaoMenu.h"
#include "sales/CadVendaItemRules.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaU.h"
#include "sales/SaleDocumentHeader.h"
#include "sales/SaleLines.h"
#include "sales/SaleScreen.h"
#include "sales/relVendaMenorU.h"

#include <algorithm>

namespace {

// Lets other units work with the sale screen through ISaleScreen, without knowing its controls or
// tables. Questions are answered from the screen's datasets, and commands run through its buttons,
// handlers and writers. Edits under way of a garment or a column are kept in the screen, while the
// garment callback and the walking flag belong to this object. Some calls build on one another:
// EnterChartLine hands out the list that FinishChart compares with, and NewPiece prepares what
// StorePiece writes.
class TPorta final : public ISaleScreen {
public:
    explicit TPorta(TcadVendaF& f) : f_(f) {}

    bool ShowsSale() const override { return f_.tbClientes->Active() && !f_.tbClientes->IsEmpty(); }
    // Zero stands for no sale: header closed, empty, without the column or with a null number.
    int SaleKey() const override
    {
        const TTable* h = f_.tbClientes;
        if (!h || !h->Active() || h->IsEmpty()) return 0;
        const TField* nota = h->FindField(QStringLiteral("NOTA_FISCAL"));
        return nota && !nota->IsNull() ? nota->AsInteger() : 0;
    }
    bool Inserting() const override
    {
        return f_.tbClientes->Active() && CadVendaCabecalhoEscrita::Novo(*f_.tbClientes);
    }

    // Lent, not handed over: the pointer is good only while the screen keeps this Documento, so
    // callers should not store it. Null means that none is loaded.
    const SaleDocument::TSaleDocument* Document() const override { return f_.Documento ? &*f_.Documento : nullptr; }
    // Moves the screen to one sale by filtering the header, so sale 120 opens with
    // "NOTA_FISCAL=120". A number that does not exist leaves the header empty.
    void ShowSale(int sale) override
    {
        TTable* h = f_.tbClientes;
        // An edit under way is abandoned, not saved, and this has to happen before the table is
        // closed under it.
        if (h->Active() && CadVendaCabecalhoEscrita::Editando(*h)) CadVendaCabecalhoEscrita::Desiste(*h);
        h->Close();
        h->SetFilter(QStringLiteral("NOTA_FISCAL=") + QString::number(sale));
        h->SetFiltered(true);
        h->Open();
        Reread();
    }
    // Runs the header's scroll handler by hand, so that what follows the header is loaded anew
    // even if the cursor has not moved.
    void Reread() override { f_.tbClientesAfterScroll(f_.tbClientes); }
    void Present() override
    {
        if (!f_.isVisible()) f_.Show();
    }
    void DisableCancel() override { f_.btnCancelar->SetEnabled(false); }
    void New() override { f_.btnNovo->Click(); }
    void Alter() override { f_.btnAlterar->Click(); }
    // The click comes last, so whatever its handler enables or relabels stands over the general
    // disabling done before it.
    void AlterInstalments() override
    {
        f_.DesabilitaTodos();
        f_.TrocaLabel();
        f_.btnAlterar->Click();
    }
    // DefineOrcamento passes this flag to the date rules, and the payment plan asks for it too.
    // The plan also looks at ModoAlteracao, which is left untouched here.
    void EditNextAsNew() override { f_.AlterandoSalvo = false; }
    // With VoltarAoNavegador down, the payment tab of a stay works as well: SomaPgto and AdmCartao
    // return at once while it is up.
    void OpenAsSale() override
    {
        f_.AbertoComoVenda = true;
        f_.PesquisarAoMostrar = false;
        f_.VoltarAoNavegador = false;
    }
    void RereadLines() override
    {
        if (f_.tbVendaItem->Active()) f_.tbVendaItem->Refresh();
    }
    void ShowMerged(int sale) override { f_.MostraUnificada(sale); }
    void SetAccessKey(const QString& key) override
    {
        // A purchase row neither inserted nor edited refuses the key in the data layer.
        SaleDocumentHeader::THeaderChange c;
        // Only the key is filled in. A header being edited takes it through its writer and keeps
        // it with the edit; otherwise the columns are written to the table directly.
        c.NotaChaveNfe = key;
        if (CadVendaCabecalhoEscrita::Editando(*f_.tbClientes)) CadVendaCabecalhoEscrita::Grava(*f_.tbClientes, c);
        else CampoGravaTodos(f_.tbClientes, c.Columns());
    }
    void ImportAccessKey() override { f_.btnImportarChave->Click(); }
    int NextPaperInvoiceNumber() override { return f_.Impressao->ProximoNumeroA1(); }
    // A document without an entry date gives an invalid QDateTime, which the caller has to test
    // before using it.
    QDateTime PaperInvoiceDate() const override
    {
        const TField* entrada = f_.tbClientes->FieldByName(QStringLiteral("NOTA_DT_ENTRADA"));
        return entrada->IsNull() ? QDateTime() : rtl::DateTimeToQDateTime(entrada->AsDateTime());
    }
    // The header shows what was written: read again in browse, else its cache takes the values so
    // that saving the sale keeps them.
    void PaperInvoiceIssued(const QDateTime& issued, int number) override
    {
        TDataSet* h = f_.tbClientes;
        if (CadVendaCabecalhoEscrita::Editando(*h)) {
            SaleDocumentHeader::THeaderChange c;
            c.NotaDtEntrada = issued;
            c.StatusNota = CadVendaRules::Valor::Emitida;
            c.Modelo = 1;
            c.NfEmissor = number;
            c.NfeTransmitida = QStringLiteral("S");
            CadVendaCabecalhoEscrita::Grava(*h, c);
        } else {
            h->Refresh();
        }
    }
    TVendaTela PrintView() const override
    {
        return LeVendaTela(*dadosF->Dados, f_.tbClientes, f_.tbVendaItem, f_.tbParcelas, f_.qryListaClientes);
    }
    QString Business() const override { return f_.RamoAtividade(); }
    // Zero stands for no current line or a line without a product.
    int CurrentLineProduct() const override
    {
        const TTable* l = f_.tbVendaItem;
        return l->Active() && !l->IsEmpty() ? l->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger() : 0;
    }
    // Returns the refusal text, or nullopt when the quantity was changed. The line's present
    // values are collected first, SaleLines::ChangeQuantity works out the new ones, and only an
    // accepted result is written. The previous quantity comes from the caller and is not read from
    // the line here.
    std::optional<QString> ChangeLineQuantity(double qtde, double anterior) override
    {
        namespace IR = CadVendaItemRules;
        TDataSet* line = f_.tbVendaItem;
        TDataSet* header = f_.tbClientes;
        SaleLines::TQuantityChange change;
        change.Qtde = CampoNumero(line, "QTDE");
        change.QtdeBaixar = CampoNumero(line, "QTDE_BAIXAR");
        change.Anterior = anterior;
        change.VlUnit = CampoNumero(line, "VL_UNIT");
        change.Desconto = rtl::Currency(CampoNumero(line, "DESCONTO"));
        change.Servico = CampoTexto(line, "SERVICO");
        if (IR::StockCheckApplies(CampoTexto(header, "ENTRADA_SAIDA") == CadVendaRules::Valor::Saida,
                                  CampoTexto(header, "BO_ORCAMENTO") != QLatin1String("N"), f_.RamoAtividade(),
                                  CampoTexto(dadosF ? dadosF->qryEmpresa : nullptr, "EMPRESA_SEMESTOQUE") ==
                                      QLatin1String("S"),
                                  !CampoTexto(line, "COD_PRODUTO").isEmpty())) {
            // Stock and pending quantity are filled in only when the stock check applies;
            // otherwise they keep their initial state.
            change.Stock = CampoNumero(line, "QT_ESTOQUE");
            change.Pending = IR::PendingQuantity(f_.QuantidadesPendentes, CampoTexto(line, "COD_PRODUTO"));
        }
        // The labour percentage of the document's salesperson.
        const QString employee = CampoTexto(header, "COD_FUNCIONARIO");
        if (!employee.isEmpty() && dadosF) {
            TQuery q(dadosF->Dados);
            q.SQL.SetText(QStringLiteral("select pc_maodeobra from funcionario where cod_funcionario=:pFuncionario"));
            q.ParamByName(QStringLiteral("pFuncionario")).SetAsInteger(employee.toInt());
            q.Open();
            // Without a salesperson, or when the code finds no row, the percentage keeps its
            // initial value.
            if (!q.Eof()) change.PcMaoDeObra = q.Fields(0)->AsFloat();
        }
        // A refused change leaves the line's values as they were.
        const SaleLines::TQuantityChanged c = SaleLines::ChangeQuantity(change, qtde);
        if (!c.Refusal.isEmpty()) return c.Refusal;
        // With the line's post rules: the header's totals follow the new amounts.
        LinhasAltera(
            *line, &f_.Linhas,
            {CadVendaDocumento::QuantidadeAlterada(line->FieldByName(QStringLiteral("COD_VENDAITEM"))->Value(), c)},
            false);
        return std::nullopt;
    }
    // Order matters: the refreshes bring in the corrected values, then the document is put in
    // alteration, and only then are its totals summed again. A table that is not in browse is not
    // refreshed, which would disturb its edit.
    void WeighingCorrected() override
    {
        TTable* h = f_.tbClientes;
        if (!h->Active()) return;
        if (h->State() == dsBrowse) h->Refresh();
        if (f_.tbVendaItem->Active() && f_.tbVendaItem->State() == dsBrowse) f_.tbVendaItem->Refresh();
        f_.btnAlterarClick(nullptr);
        f_.Label1DblClick(nullptr); // "Ressomar"
    }
    // Pairs each charted tooth with the service of its line: tooth 11 on a line whose service is
    // "Canal" gives {11, "Canal"}. If the line is not found or the lines are closed, the text is
    // empty. The cursors of both tables are moved and not put back.
    std::vector<std::pair<int, QString>> ChartedTeeth() override
    {
        std::vector<std::pair<int, QString>> out;
        TDataSet* teeth = f_.tbOdontoGrama;
        TDataSet* lines = f_.tbVendaItem;
        if (!teeth->Active()) return out;
        for (teeth->First(); !teeth->Eof(); teeth->Next()) {
            const int n = teeth->FieldByName(QStringLiteral("ODONTOGRAMA_DENTE"))->AsInteger();
            const bool found =
                lines->Active() && lines->Locate(QStringLiteral("COD_VENDAITEM"),
                                                 teeth->FieldByName(QStringLiteral("COD_VENDAITEM"))->Value());
            out.emplace_back(n, found ? CampoTexto(lines, "SERVICO") : QString());
        }
        return out;
    }
    // Opens the item entry for the chart and returns the keys of the lines that existed before it,
    // by which FinishChart recognises a new line. The list stays empty if the lines are closed or
    // being edited.
    std::vector<QVariant> EnterChartLine() override
    {
        std::vector<QVariant> before;
        TDataSet* lines = f_.tbVendaItem;
        if (lines->Active() && lines->State() == dsBrowse) {
            // The walk moves the cursor, so the place is kept and restored; an empty table has no
            // place to keep.
            const TBookmark mark = lines->IsEmpty() ? TBookmark() : lines->GetBookmark();
            for (lines->First(); !lines->Eof(); lines->Next())
                before.push_back(lines->FieldByName(QStringLiteral("COD_VENDAITEM"))->Value());
            if (mark) lines->GotoBookmark(mark);
        }
        // Raised before the entry opens, because the entry itself may clear it.
        f_.OdontoContinuar = true;
        f_.CadastrarConta1Click(nullptr);
        return before;
    }
    void FinishChart(const std::vector<QVariant>& before, const std::vector<int>& chosen) override
    {
        // The item entry ended by saving the line (the flag still set) or by "F3-X" (cleared).
        const bool continuing = f_.OdontoContinuar;
        // Lowered before any return, so that a later item entry does not start with the chart's
        // flag still up.
        f_.OdontoContinuar = false;
        TDataSet* lines = f_.tbVendaItem;
        TTable* teeth = f_.tbOdontoGrama;
        if (!continuing || !lines->Active() || lines->State() != dsBrowse || lines->IsEmpty()) return;
        const QVariant line = lines->FieldByName(QStringLiteral("COD_VENDAITEM"))->Value();
        if (line.isNull() || std::find(before.begin(), before.end(), line) != before.end()) return;
        try {
            if (!teeth->Active()) teeth->Open();
            // One row per tooth, with its own key from the generator: teeth 11 and 12 make two
            // rows with the same sale and line.
            for (const int n : chosen)
                CadVendaDetalhes::Acrescenta(f_.Rascunhos, *teeth,
                                             {{QStringLiteral("ODONTOGRAMA_CODIGO"),
                                               int(teeth->Database()->GenId(QStringLiteral("GEN_ODONTOGRAMA_ID")))},
                                              {QStringLiteral("NOTA_FISCAL"),
                                               f_.tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value()},
                                              {QStringLiteral("COD_VENDAITEM"), line},
                                              {QStringLiteral("ODONTOGRAMA_DENTE"), n}});
        } catch (const std::exception&) {
            // A tooth that cannot be taken leaves the ones taken before it, as the chart always did.
        }
    }
    // Answers only for an existing column being altered. A new column, or no edit at all, gives
    // nullopt.
    std::optional<QVariantMap> ColumnInAlteration() const override
    {
        if (!f_.ColunaEmEdicao || f_.ColunaEmEdicao->Nova) return std::nullopt;
        QVariantMap row;
        for (const auto& [name, value] : f_.ColunaEmEdicao->Valores) row.insert(name, value);
        return row;
    }
    // Does nothing unless a column edit was begun. The sale's number is put in front of the given
    // values, so the caller need not supply it. The edit is dropped only after the write, which
    // still reads it, and the sums come last to include the stored column.
    void StoreColumn(const std::vector<std::pair<QString, QVariant>>& values) override
    {
        if (!f_.ColunaEmEdicao) return;
        CadVendaDetalhes::TValores row{
            {QStringLiteral("NOTA_FISCAL"), f_.tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value()}};
        for (const auto& [column, value] : values) row.append({column, value});
        CadVendaDetalhes::Grava(f_.Rascunhos, *f_.tbColunas, *f_.ColunaEmEdicao, row);
        f_.ColunaEmEdicao.reset();
        f_.SomarColunas();
    }
    void DropColumnEdit() override { f_.ColunaEmEdicao.reset(); }
    // Gives the text as the field displays it, with its formatting, not the raw value. A closed or
    // empty header or an unknown column gives an empty text.
    QString HeaderText(const QString& column) const override
    {
        const TTable* h = f_.tbClientes;
        const TField* field = h->Active() && !h->IsEmpty() ? h->FindField(column) : nullptr;
        return field ? field->DisplayText() : QString();
    }
    // The header is put into editing before the change is written to it; a closed header is left
    // alone.
    void SetHeader(const SaleDocumentHeader::THeaderChange& change) override
    {
        TDataSet* h = f_.tbClientes;
        if (!h->Active()) return;
        CadVendaCabecalhoEscrita::Comeca(*h);
        CadVendaCabecalhoEscrita::Grava(*h, change);
    }
    void ImportItems(ImportaItens::TNFe& nfe) override { f_.ImportaItens(nfe); }
    TDataSource* PiecesSource() override { return f_.dsPecas; }
    // The scroll handler refers to this object, so an empty function has to be passed before the
    // object is released; that also takes the handler off the table.
    void WatchPieces(std::function<void(const QString&, const QString&)> shown) override
    {
        piecesShown_ = std::move(shown);
        if (piecesShown_) f_.tbPecas->AfterScroll = [this](TDataSet*) { ShowPieceAgain(); };
        else f_.tbPecas->AfterScroll = nullptr;
    }
    void OpenPieces() override
    {
        if (!f_.tbPecas->Active()) f_.tbPecas->Open();
        f_.SeguePecas();
    }
    void DropPieceEdit() override { f_.PecaEmEdicao.reset(); }
    // Adds up the garments' quantities: rows of 2, 5 and 1 give 8. A closed table or one being
    // edited gives zero.
    int PiecesTotal() override
    {
        int total = 0;
        TTable* pieces = f_.tbPecas;
        if (!pieces->Active() || pieces->State() != dsBrowse) return total;
        // While the flag is up, ShowPieceAgain returns at once. Without it, each step of the walk
        // would show another garment and replace the edit under way.
        TcadVendaBusy walking(walkingPieces_);
        for (pieces->First(); !pieces->Eof(); pieces->Next())
            total += pieces->FieldByName(QStringLiteral("ROUPAS_QTDE"))->AsInteger();
        return total;
    }
    // Only prepares a garment of the current line; the row itself comes with StorePiece. Its code
    // is one above the largest among the rows the table shows: 1, 2 and 5 give 6, and an empty
    // table gives 1.
    void NewPiece() override
    {
        TTable* pieces = f_.tbPecas;
        TDataSet* line = f_.LinhaAtual();
        int largest = 0;
        {
            TcadVendaBusy walking(walkingPieces_);
            for (pieces->First(); !pieces->Eof(); pieces->Next())
                largest = std::max(largest, pieces->FieldByName(QStringLiteral("ROUPAS_CODIGO"))->AsInteger());
        }
        // The leading true marks the garment as new; StorePiece and ShowPieceAgain use false for
        // an existing row.
        f_.PecaEmEdicao = CadVendaDetalhes::TEmEdicao{
            true,
            {{QStringLiteral("NOTA_FISCAL"), line->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value()},
             {QStringLiteral("COD_VENDAITEM"), line->FieldByName(QStringLiteral("COD_VENDAITEM"))->Value()},
             {QStringLiteral("ROUPAS_CODIGO"), largest + 1}}};
    }
    // Writes the garment begun by NewPiece or picked by scrolling. With no edit begun, the current
    // row is altered instead, and false is returned if there is none.
    bool StorePiece(const QString& description, int quantity) override
    {
        TTable* pieces = f_.tbPecas;
        if (!f_.PecaEmEdicao) {
            if (!pieces->Active() || pieces->IsEmpty()) return false;
            f_.PecaEmEdicao = CadVendaDetalhes::TEmEdicao{false, CadVendaDetalhes::Atual(*pieces)};
        }
        // Copied and dropped before the write, so the next StorePiece starts from the current row
        // and does not repeat this edit.
        const CadVendaDetalhes::TEmEdicao piece = *f_.PecaEmEdicao;
        f_.PecaEmEdicao.reset();
        TcadVendaBusy posting(walkingPieces_);
        CadVendaDetalhes::Grava(
            f_.Rascunhos, *pieces, piece,
            {{QStringLiteral("ROUPAS_DESCRICAO"), description}, {QStringLiteral("ROUPAS_QTDE"), quantity}});
        return true;
    }
    // Shows the current garment and makes it the one StorePiece will alter, even when nobody is
    // watching. A garment begun by NewPiece and not yet stored is replaced, so scrolling gives it
    // up.
    void ShowPieceAgain() override
    {
        TTable* pieces = f_.tbPecas;
        if (walkingPieces_ || pieces->State() != dsBrowse || pieces->IsEmpty()) return;
        if (piecesShown_) piecesShown_(CampoTexto(pieces, "ROUPAS_DESCRICAO"), CampoTexto(pieces, "ROUPAS_QTDE"));
        f_.PecaEmEdicao = CadVendaDetalhes::TEmEdicao{false, CadVendaDetalhes::Atual(*pieces)};
    }
    void DeletePiece() override
    {
        if (!f_.tbPecas->Active() || f_.tbPecas->IsEmpty()) return;
        // Dropped first, since the edit may belong to the row about to go and a later StorePiece
        // would write to it.
        f_.PecaEmEdicao.reset();
        TcadVendaBusy deleting(walkingPieces_);
        CadVendaDetalhes::Remove(f_.Rascunhos, *f_.tbPecas);
    }
    void PrintA4(bool twoCopies, bool secondWithoutValues, bool asF8, bool fromBrowser) override
    {
        f_.Impressao->ImprimeA4(twoCopies, secondWithoutValues, asF8, fromBrowser);
    }

private:
    // Borrowed: the screen has to outlive this object.
    TcadVendaF& f_;
    std::function<void(const QString&, const QString&)> piecesShown_;
    bool walkingPieces_ = false; // a walk over the garments moves the cursor
};

} // namespace

namespace SaleScreen {

std::unique_ptr<ISaleScreen> Open() { return Of(cadVendaF); }

// No screen gives a null pointer, which callers have to test. Each call makes a separate object
// with its own callback and walking flag, although all made for one screen share its tables and
// its edits under way.
std::unique_ptr<ISaleScreen> Of(TcadVendaF* screen)
{
    if (!screen) return nullptr;
    return std::make_unique<TPorta>(*screen);
}

} // namespace SaleScreen
