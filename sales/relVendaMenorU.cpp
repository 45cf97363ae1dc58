/*
 * Reads the sale screen into a snapshot and prints the compact sale document from it. LeVendaTela
 * copies the datasets, product details and user logins into a TVendaTela, which the stay prints
 * use too, along with the label and column helpers. TrelVendaMenorF lays out its bands once in the
 * constructor, Abre stores the snapshot and makes one row per line, and Preview or ExportToPDF
 * then run the callbacks that fill the captions. Wording is left to VendaMenorRules.
 * TotalQuantidade and the page counters are shared between the band callbacks, so they depend on
 * the order in which the bands print.
 */
#include "sales/relVendaMenorU.h"

// The report engine's alignment names are the controls' own: this unit includes no control header.

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"
#include "sales/CadVendaImpressaoRules.h"
#include "sales/SaleDocument.h"
#include "sales/relVendaMenorRules.h"

#include <QGuiApplication>

namespace {

namespace CP = CadVendaImpressaoRules;
namespace VM = VendaMenorRules;

TQRLabel* MenLabel(TQRBand* band, double left, double top, double width, const QString& caption = QString(),
                   bool bold = false, double size = 8)
{
    return VendaTelaLabel(band, left, top, width, caption, bold, size);
}

// A dataset's rows from the first, each column's value and shown text; the dataset back on its row.
void MenLe(TDataSet* d, std::vector<QVariantMap>& values, std::vector<QVariantMap>* texts)
{
    if (!d || !d->Active() || d->IsEmpty()) return;
    // The dataset belongs to the screen. Its scroll handler is taken off during the walk so that
    // moving through the rows does not set off the screen's own reactions.
    const TDataSetNotifyEvent scroll = d->AfterScroll;
    d->AfterScroll = nullptr;
    const int at = d->RecNo();
    try {
        for (d->First(); !d->Eof(); d->Next()) {
            QVariantMap v, t;
            for (const QString& name : d->FieldNames()) {
                TField* f = d->FieldByName(name);
                // Keys are stored in upper case because map lookups are case-sensitive; the
                // readers ask for upper-case names.
                v.insert(name.toUpper(), f->Value());
                if (texts) t.insert(name.toUpper(), f->DisplayText());
            }
            // Both vectors grow in the same step, so index i means the same row in values and
            // texts.
            values.push_back(v);
            if (texts) texts->push_back(t);
        }
    } catch (...) {
        // A failed read puts the screen back as well before the error goes on. Position first,
        // handler second: the other way round, the move back would fire the handler.
        d->SetRecNo(at);
        d->AfterScroll = scroll;
        throw;
    }
    d->SetRecNo(at);
    d->AfterScroll = scroll;
}

} // namespace

// Makes one label of the common size: 15 high, which fits the 16-unit row step of the layouts. An
// empty caption is meant to be filled later by a callback.
TQRLabel* VendaTelaLabel(TQRBand* band, double left, double top, double width, const QString& caption, bool bold,
                         double size)
{
    auto* l = band->Add<TQRLabel>(QString(), caption);
    l->SetBounds(left, top, width, 15);
    l->Font.Bold = bold;
    l->Font.Size = size;
    return l;
}

// Makes a bold caption on the title band and an empty cell on the detail band for each column,
// with the same left edge, width and alignment so that they line up. The cells are returned in the
// order of the list, which is how callers index them.
std::vector<TQRLabel*> VendaTelaColunas(TQRBand* title, double top, TQRBand* detail,
                                        std::initializer_list<TVendaTelaColuna> columns)
{
    std::vector<TQRLabel*> cells;
    for (const TVendaTelaColuna& c : columns) {
        const TAlignment alignment = c.Right ? taRightJustify : taLeftJustify;
        VendaTelaLabel(title, c.Left, top, c.Width, QString::fromUtf8(c.Caption), true)->Alignment = alignment;
        TQRLabel* cell = VendaTelaLabel(detail, c.Left, 0, c.Width);
        cell->Alignment = alignment;
        cells.push_back(cell);
    }
    return cells;
}

// Gathers what was received and the change given for each instalment. With 50 in cash, 30 by
// cheque and 20 by card, the amount received is 100 with comCartao and 80 without. A missing or
// null column counts as zero.
std::vector<VM::TParcela> TVendaTela::ParcelasPagamento(bool comCartao) const
{
    std::vector<VM::TParcela> parcelas;
    for (const QVariantMap& p : Parcelas) {
        auto n = [&](const char* c) { return rtl::Currency(p.value(QLatin1String(c)).toDouble()); };
        parcelas.push_back({p.value(QStringLiteral("DT_VENCIMENTO")), p.value(QStringLiteral("BO_RECEBIDA")).toString(),
                            n("VL_PARCELA"),
                            n("VL_REC_DINHEIRO") + n("VL_REC_CHEQUE") + n("VL_REC_BANCO") +
                                (comCartao ? n("VL_CARTAO_CREDITO") : rtl::Currency()),
                            n("VL_TROCO_DINHEIRO") + n("VL_TROCO_CHEQUE") + n("VL_TROCO_BANCO")});
    }
    return parcelas;
}

// The text as the screen's field shows it, trimmed; a column that is not there gives an empty
// string. Names have to be in upper case, as LeVendaTela stores them.
QString TVendaTela::Texto(const char* column) const
{
    return VendaTexto.value(QLatin1String(column)).toString().trimmed();
}
// The raw value for arithmetic, so screen formatting cannot disturb it; null or missing gives 0.
double TVendaTela::Numero(const char* column) const { return Venda.value(QLatin1String(column)).toDouble(); }
// Unlike Texto, this reads the stored value, since no shown texts are kept for the customer.
QString TVendaTela::ClienteTexto(const char* column) const
{
    return Cliente.value(QLatin1String(column)).toString().trimmed();
}
// A NOME_RAZAO of fewer than two characters counts as not filled in, so a lone "." falls back to
// FANTASIA.
QString TVendaTela::NomeCliente() const
{
    return ClienteTexto("NOME_RAZAO").size() < 2 ? ClienteTexto("FANTASIA") : ClienteTexto("NOME_RAZAO");
}

// Copies what the prints need, so that printing no longer depends on the row the screen stands on.
// A dataset that is null, closed or empty leaves its part of the result empty. The sale and
// customer give their current row, the lines and instalments their full set.
TVendaTela LeVendaTela(TDatabase& db, TDataSet* venda, TDataSet* itens, TDataSet* parcelas, TDataSet* cliente)
{
    TVendaTela t;
    if (venda && venda->Active() && !venda->IsEmpty())
        for (const QString& name : venda->FieldNames()) {
            t.Venda.insert(name.toUpper(), venda->FieldByName(name)->Value());
            t.VendaTexto.insert(name.toUpper(), venda->FieldByName(name)->DisplayText());
        }
    if (cliente && cliente->Active() && !cliente->IsEmpty())
        for (const QString& name : cliente->FieldNames())
            t.Cliente.insert(name.toUpper(), cliente->FieldByName(name)->Value());
    MenLe(itens, t.Itens, &t.ItensTexto);
    // Instalments need no shown texts: the rules format their dates and amounts from the values.
    MenLe(parcelas, t.Parcelas, nullptr);
    // The product of each line, as the layout's product table gives it.
    TQuery produto(&db);
    // One query with a parameter serves all the lines, reopened for each product code.
    produto.SQL.SetText(
        QStringLiteral("select produtos.nome_vulgar,produtos.modelo,produtos.cod_barras,produtos.prod_tipoitem "
                       "from produtos where produtos.cod_produto=:pCodigo"));
    for (QVariantMap& item : t.Itens) {
        // The four columns are blanked first, replacing any of the same name in the line's own
        // dataset. A line without a product, or whose product is not found, then prints blanks
        // instead of an unrelated value.
        for (const char* c : {"NOME_VULGAR", "MODELO", "COD_BARRAS", "PROD_TIPOITEM"})
            item.insert(QLatin1String(c), QString());
        const QVariant code = item.value(QStringLiteral("COD_PRODUTO"));
        if (code.isNull()) continue;
        // Closed before the parameter changes, so that Open runs the select again for the new code
        // instead of staying on the previous product.
        produto.Close();
        produto.ParamByName(QStringLiteral("pCodigo")).SetValue(code);
        produto.Open();
        if (!produto.Eof())
            for (const char* c : {"NOME_VULGAR", "MODELO", "COD_BARRAS", "PROD_TIPOITEM"})
                item.insert(QLatin1String(c), produto.FieldByName(QLatin1String(c))->AsString().trimmed());
    }
    produto.Close();
    // The login behind a user code of the sale. A null code gives an empty text without a query,
    // and the callers' labels then print nothing for it.
    auto login = [&](const char* column) {
        const QVariant code = t.Venda.value(QLatin1String(column));
        return code.isNull()
                   ? QString()
                   : db.QueryValue(QStringLiteral("select usuarios.login from usuarios where usuarios.codigo=?"),
                                   {code})
                         .toString();
    };
    // The compact print shows this user as the seller, the stay prints as the one responsible for
    // the check-in.
    t.UsuarioIn = login("USUARIO_CODIGO");
    t.UsuarioOut = login("USUARIO_ENCERROU");
    return t;
}

// Lays out the whole report without data. The callbacks read tela_, Empresa and the other fields
// when the bands print, so those may be filled after construction but before the run.
TrelVendaMenorF::TrelVendaMenorF()
{
    // Kept as a replaceable function. It is called when the summary band prints, so what counts is
    // the key's state at that moment, not when the report was opened.
    CtrlPressionado = [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); };
    QuickRep1 = new TQuickRep(QStringLiteral("relVendaMenorF"));
    QuickRep1->ReportTitle = QStringLiteral("Venda");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    QuickRep1->TopMargin = 10;
    QuickRep1->BottomMargin = 10;
    QuickRep1->LeftMargin = 6;
    QuickRep1->RightMargin = 10;
    QuickRep1->PrintIfEmpty = true;
    QuickRep1->BeforePrint = [this](bool&) {
        CabecalhosImpressos = PaginasNoResumo = 0;
        TotalQuantidade = 0;
    };
    auto empresa = [this](const char* c) { return Empresa.value(QLatin1String(c)).trimmed(); };
    // Built anew on each call from the current snapshot, for both the label and the date line. The
    // numbers go in as raw values because Rotulo pads them itself; the dates go in as the screen
    // shows them.
    auto documento = [this, empresa] {
        VM::TDocumento d;
        d.BoOrcamento = tela_.Texto("BO_ORCAMENTO");
        d.EntradaSaida = tela_.Texto("ENTRADA_SAIDA");
        d.Ramo = empresa("EMPRESA_RAMOATIVIDADE");
        d.NrOrcamento = tela_.Venda.value(QStringLiteral("NR_ORCAMENTO"));
        d.Nf = tela_.Venda.value(QStringLiteral("NF"));
        d.DtVenda = tela_.Texto("DT_VENDA");
        d.ValidadeOrc = tela_.Texto("VALIDADE_ORC");
        d.NotaDtEntrada = tela_.Texto("NOTA_DT_ENTRADA");
        return d;
    };

    // ---- Page header ----
    TQRBand* header = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    header->Height = 84;
    header->Frame.DrawTop = header->Frame.DrawBottom = true;
    MenLabel(header, 520, 2, 200, QStringLiteral("Mirav Rivurudi"), true)->Alignment = taRightJustify;
    TQRLabel* rotulo = MenLabel(header, 4, 2, 300, QString(), true, 11);
    rotulo->OnPrint = [documento](QString& v) { v = VM::Rotulo(documento()); };
    TQRLabel* company = MenLabel(header, 4, 22, 716, QString(), true, 10);
    company->Alignment = taCenter;
    company->OnPrint = [empresa](QString& v) {
        v = empresa("FANTASIA") + QStringLiteral(" - FONES:") + empresa("TELEFONE") + QStringLiteral(" - ") +
            empresa("CELULAR");
    };
    TQRLabel* datas = MenLabel(header, 4, 40, 716);
    datas->Alignment = taCenter;
    datas->OnPrint = [documento](QString& v) { v = VM::LinhaData(documento()); };
    TQRLabel* seller = MenLabel(header, 4, 56, 716);
    seller->Alignment = taCenter;
    seller->OnPrint = [this](QString& v) {
        v = tela_.UsuarioIn.isEmpty() ? QString() : QStringLiteral("VENDEDOR: ") + tela_.UsuarioIn;
    };
    MenLabel(header, 560, 68, 160)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Página:") + QString::number(QuickRep1->PageNumber()) + QStringLiteral("/") +
            QString::number(CabecalhosImpressos);
    };
    header->BeforePrint = [this](bool&) {
        // Counts headers until the summary has printed, then holds the number. With three headers
        // before the summary it runs 1, 2, 3; AfterPrint of the summary copies the 3 to
        // PaginasNoResumo, and a header printed after that finds both equal and leaves it at 3.
        // The test for zero lets the first header count, when both are still 0.
        if (!(CabecalhosImpressos == PaginasNoResumo && CabecalhosImpressos != 0)) ++CabecalhosImpressos;
    };

    // ---- Title: the customer and the column captions ----
    TQRBand* title = QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    title->Height = 96;
    MenLabel(title, 4, 4, 60, QStringLiteral("CLIENTE:"), true);
    MenLabel(title, 66, 4, 420)->OnPrint = [this](QString& v) { v = tela_.NomeCliente(); };
    // Exact match with the accent; any other customer type is treated as a company in the three
    // labels that use this.
    auto fisica = [this] { return tela_.ClienteTexto("TIPO_CLIENTE") == QStringLiteral("FÍSICA"); };
    MenLabel(title, 490, 4, 60, QString(), true)->OnPrint = [fisica](QString& v) {
        v = fisica() ? QStringLiteral("C.P.F.:") : QStringLiteral("C.N.P.J.:");
    };
    MenLabel(title, 552, 4, 170)->OnPrint = [this, fisica](QString& v) {
        const QString doc = tela_.ClienteTexto("CPF_CNPJ");
        v = doc.isEmpty() ? QString() : fisica() ? FuncoesU::FormatCpf(doc) : FuncoesU::FormatCnpj(doc);
    };
    MenLabel(title, 4, 20, 240)->OnPrint = [this, fisica](QString& v) {
        v = (fisica() ? QStringLiteral("R.G.: ") : QStringLiteral("I.E.: ")) + tela_.ClienteTexto("RG_IE");
    };
    MenLabel(title, 250, 20, 220)->OnPrint = [this](QString& v) {
        v = QStringLiteral("FONE: ") + tela_.ClienteTexto("TELEFONE_RESIDENCIAL");
    };
    MenLabel(title, 480, 20, 240)->OnPrint = [this](QString& v) {
        v = QStringLiteral("CELULAR: ") + tela_.ClienteTexto("CELULAR");
    };
    MenLabel(title, 4, 36, 70, QStringLiteral("ENDEREÇO:"), true);
    MenLabel(title, 76, 36, 644)->OnPrint = [this](QString& v) {
        auto c = [this](const char* n) { return tela_.ClienteTexto(n); };
        v = CP::Endereco(c("ENDERECO_RESIDENCIAL"), c("NR_RESIDENCIAL"), c("REFERENCIA_RESIDENCIAL"), c("BAIRRO_NOME"),
                         c("BAIRRO_RESIDENCIAL"), c("NOME_MUNICIPIO"), c("UF"), c("CEP_RESIDENCIAL"));
    };
    auto* rule = title->Add<TQRShape>(QStringLiteral("Linha"));
    rule->Shape = qrsHorLine;
    rule->SetBounds(0, 56, 724, 4);
    // The title prints before the lines, so the sum of quantities starts from zero at the first
    // one.
    title->AfterPrint = [this](bool) { TotalQuantidade = 0; };

    // ---- One band per line ----
    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 16;
    const std::vector<TQRLabel*> cells = VendaTelaColunas(title, 70, detail,
                                                          {{"Produto / Serviço", 4, 300, false},
                                                           {"Qtde", 306, 60, true},
                                                           {"Unidade", 370, 50, false},
                                                           {"Vlr. Unit.", 424, 70, true},
                                                           {"Vlr. Bruto", 498, 72, true},
                                                           {"Vlr. Desc.", 574, 70, true},
                                                           {"Vlr. Líq.", 648, 72, true}});
    detail->BeforePrint = [this, cells](bool&) {
        // RecordNumber starts at 1. The range check covers a report printed without lines, which
        // PrintIfEmpty allows.
        const int i = QuickRep1->RecordNumber() - 1;
        if (i < 0 || i >= int(tela_.Itens.size())) return;
        const QVariantMap& item = tela_.Itens[size_t(i)];
        const QVariantMap& text = tela_.ItensTexto[size_t(i)];
        auto s = [&](const char* c) { return item.value(QLatin1String(c)).toString().trimmed(); };
        auto n = [&](const char* c) { return item.value(QLatin1String(c)).toDouble(); };
        // The product's NOME_VULGAR is the column the description tests, and the one it prints.
        cells[0]->Caption = VM::Descricao(s("SERVICO"), s("NOME_VULGAR"), s("COD_BARRAS"));
        // The quantity and unit price print as the screen shows them, while the amounts below are
        // worked out from the stored values.
        cells[1]->Caption = text.value(QStringLiteral("QTDE")).toString();
        cells[2]->Caption = s("UNIDADE");
        cells[3]->Caption = text.value(QStringLiteral("VL_UNIT")).toString();
        cells[4]->Caption = CP::Dinheiro(n("QTDE") * n("VL_UNIT"));
        cells[5]->Caption = CP::Dinheiro(n("DESCONTO"));
        // The discount applies to the whole line: 3 x 20 = 60 gross, less 5, gives 55 net.
        cells[6]->Caption = CP::Dinheiro(n("QTDE") * n("VL_UNIT") - n("DESCONTO"));
        // Summed as the lines print and read by the summary, so the band order matters.
        TotalQuantidade += n("QTDE");
    };

    // ---- Summary ----
    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 150;
    summary->Frame.DrawTop = true;
    MenLabel(summary, 4, 4, 70, QStringLiteral("Qtde Total:"), true);
    TQRLabel* qtde = MenLabel(summary, 76, 4, 90);
    MenLabel(summary, 4, 22, 80, QStringLiteral("Observações"), true);
    auto* obs = summary->Add<TQRMemo>(QStringLiteral("memoObs"));
    obs->SetBounds(4, 38, 480, 15);
    obs->WordWrap = obs->AutoStretch = true;
    obs->Font.Size = 8;
    MenLabel(summary, 4, 58, 160, QStringLiteral("Forma de Pagamento"), true);
    auto* pagamento = summary->Add<TQRMemo>(QStringLiteral("memoPagamento"));
    pagamento->SetBounds(4, 74, 480, 15);
    pagamento->WordWrap = pagamento->AutoStretch = true;
    pagamento->Font.Size = 8;
    auto* box = summary->Add<TQRShape>(QStringLiteral("Quadro"));
    box->Shape = qrsRectangle;
    box->SetBounds(500, 4, 222, 72);
    // Order matters: the summary callback fills the values by index, and the last row is the bold
    // total.
    const char* totals[] = {"Total Bruto:", "Descontos:", "Juros:", "Total Líquido:"};
    std::vector<TQRLabel*> values;
    for (int i = 0; i < 4; ++i) {
        MenLabel(summary, 506, 8 + i * 16, 100, QString::fromUtf8(totals[i]), i == 3)->Alignment = taRightJustify;
        TQRLabel* v = MenLabel(summary, 610, 8 + i * 16, 106, QString(), i == 3);
        v->Alignment = taRightJustify;
        values.push_back(v);
    }
    MenLabel(summary, 500, 112, 222, QString(44, QLatin1Char('_')))->Alignment = taCenter;
    TQRLabel* signer = MenLabel(summary, 500, 128, 222, QString(), true);
    signer->Alignment = taCenter;
    summary->BeforePrint = [this, qtde, obs, pagamento, values, signer, empresa](bool&) {
        qtde->Caption = CP::Dinheiro(TotalQuantidade);
        // Cleared once shown, so the figure is not carried into another pass over the lines.
        TotalQuantidade = 0;
        signer->Caption = tela_.NomeCliente();
        VM::TObservacao o;
        o.PrintRequest = ImprimirVenda;
        o.PosObs = ObsPdv;
        // Passed untrimmed to keep the note's own layout; Observacao tests for a blank one itself.
        o.ObsPadrao = Empresa.value(QStringLiteral("EMPRESA_OBSPADRAO"));
        // The function may have been replaced by an empty one, and calling an empty std::function
        // throws, hence the test first. Ctrl held down leaves the standard note out.
        o.CtrlPressionado = CtrlPressionado && CtrlPressionado();
        o.FixaVenda = empresa("EMPRESA_OBSFIXA_VENDA") == QLatin1String("S");
        o.FixaOrcamento = empresa("EMPRESA_OBSFIXA_ORCAMENTO") == QLatin1String("S");
        o.BoOrcamento = tela_.Texto("BO_ORCAMENTO");
        o.Observacao = tela_.Venda.value(QStringLiteral("OBSERVACAO")).toString();
        obs->Lines = VM::Observacao(o).split(QLatin1Char('\n'));
        // Without the stay format the instalments contain no added line breaks, so they go in as
        // one line and word wrap divides them. Card receipts are not counted here.
        pagamento->Lines = QStringList{VM::Pagamento(tela_.ParcelasPagamento(false), false)};
        values[0]->Caption = tela_.Texto("TOTAL_BRUTO");
        const double desconto = tela_.Numero("TOTAL_DESCONTO");
        // The total discount is used when it is not zero, otherwise the discounts given on the
        // products.
        values[1]->Caption = CP::Dinheiro(desconto != 0 ? desconto : tela_.Numero("DESCONTO_PRODUTOS"));
        const double juros = tela_.Numero("VENDA_JUROS_FINAN");
        values[2]->Caption = juros > 0 ? CP::Dinheiro(juros) : QString();
        const double finan = tela_.Numero("VENDA_VALOR_FINAN");
        // A financed sale shows its financed value as the total: with TOTAL_LIQUIDO 1000 and
        // VENDA_VALOR_FINAN 1100, the total prints 1100. At zero or below, the net total stands as
        // the screen shows it.
        values[3]->Caption = finan > 0 ? CP::Dinheiro(finan) : tela_.Texto("TOTAL_LIQUIDO");
    };
    // Marks the page count as final for the header's test.
    summary->AfterPrint = [this](bool) { PaginasNoResumo = CabecalhosImpressos; };
}

TrelVendaMenorF::~TrelVendaMenorF()
{
    // The report still points at the rows, so it is deleted before they are released.
    delete QuickRep1;
    rows_.reset();
}

// Stores the snapshot and gives the report one row per sale line. The row value is just an index;
// the detail callback finds its line through RecordNumber.
void TrelVendaMenorF::Abre(TVendaTela tela)
{
    tela_ = std::move(tela);
    std::vector<QVariantList> rows;
    for (size_t i = 0; i < tela_.Itens.size(); ++i) rows.push_back({int(i)});
    // This frees the rows of an earlier call, so the report has to be pointed at the new ones
    // straight away.
    rows_ = std::make_unique<TQRMemoryRows>(QStringList{QStringLiteral("LINHA")}, std::move(rows));
    QuickRep1->SetRowSource(rows_.get());
}

// Needs Abre beforehand, which supplies the rows and the data.
bool TrelVendaMenorF::Preview() { return QuickRep1->Preview(); }
bool TrelVendaMenorF::ExportToPDF(const QString& path) { return QuickRep1->ExportToPDF(path); }
QString TrelVendaMenorF::ErrorText() const { return QuickRep1->ErrorText(); }

// Fetches the hand-over note stored with a sale. A sale that yields no document gives an empty
// text, so the caller cannot tell it apart from a blank note.
QString ObsDoPdv(TDatabase& db, int sale)
{
    const std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(db, sale);
    return document ? document->Header.VendaEntregarObs : QString();
}
