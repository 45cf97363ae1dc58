/*
 * Prints the column list of one sale or quote. The constructor lays out the bands once and hangs
 * callbacks on the labels; these read venda_, Empresa, the current row of qryColunas and the
 * totals only when a band is printed. Abre loads a document into those members, and Preview or
 * ExportToPDF then runs the layout over them, so Abre has to come first. Empresa and JurosMes must
 * be filled before Abre, which reads both for the logo and the payment text. The same object can
 * be opened again for another document.
 */
#include "sales/relColunasU.h"

// The report engine's alignment names are the controls' own: this unit includes no control header.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QRDataSet.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaImpressaoRules.h"
#include "sales/SaleBusinessFacts.h"
#include "sales/SaleDocument.h"
#include "sales/SalePrintValues.h"
#include "sales/relColunasRules.h"

#include <QDate>
#include <QFileInfo>
#include <QTime>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

namespace CP = CadVendaImpressaoRules;

// Returns the label so that the caller can go on to set its alignment or its OnPrint callback; the
// height is 15 throughout.
TQRLabel* ColLabel(TQRBand* band, double left, double top, double width, const QString& caption = QString(),
                   bool bold = false, double size = 8)
{
    auto* l = band->Add<TQRLabel>(QString(), caption);
    l->SetBounds(left, top, width, 15);
    l->Font.Bold = bold;
    l->Font.Size = size;
    return l;
}

// Prints whole numbers only, so a value of 12.4 comes out as 12.
QString ColNumero(double v) { return rtl::FormatFloat(QStringLiteral("0"), v); }

} // namespace

// Adds nothing to its base but a name of its own, and inherits the constructors so that it can be
// built straight from the query.
struct TrelColunasF::TRows : TQRDataSetRows {
    using TQRDataSetRows::TQRDataSetRows;
};

QString TrelColunasF::Venda(const char* column) const
{
    return SalePrintValues::Text(venda_.value(QLatin1String(column)));
}

// A column that is not in venda_ reads as 0, so the totals print as zero when no document was
// loaded.
double TrelColunasF::VendaNumero(const char* column) const { return venda_.value(QLatin1String(column)).toDouble(); }

// Text of the current row. A closed or empty query and an unknown column all give an empty string,
// so the callbacks can run on a report without rows. Trimming also removes the blanks that pad
// COLUMN1.
QString TrelColunasF::Linha(const char* column) const
{
    TField* f = qryColunas->Active() && !qryColunas->IsEmpty() ? qryColunas->FindField(QLatin1String(column)) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

// The empty test comes first: without it, a company with no consumer code would match a document
// with no customer code, and the signature would vanish.
bool TrelColunasF::Consumidor() const
{
    const QString consumer = Empresa.value(QStringLiteral("EMPRESA_COD_CONSUMIDOR"));
    return !consumer.isEmpty() && consumer == Venda("COD_CLIENTE");
}

// Without a db the report uses the shared connection in dadosF, which must then exist. The SQL is
// set once here and only its pNF parameter changes between documents. Positions are fixed, so
// widening one label means checking its neighbours on the same line.
TrelColunasF::TrelColunasF(TDatabase* db) : db_(db ? db : dadosF->Dados)
{
    qryColunas = new TQuery(db_);
    qryColunas->SQL.SetText(relColunasRules::SqlColunas());
    rows_ = std::make_unique<TRows>(qryColunas);

    QuickRep1 = new TQuickRep(QStringLiteral("relColunasF"));
    QuickRep1->ReportTitle = QStringLiteral("Colunas");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    QuickRep1->TopMargin = 10;
    QuickRep1->BottomMargin = 10;
    QuickRep1->LeftMargin = 5;
    QuickRep1->RightMargin = 10;
    // A document without any bar or stirrup still prints its title, totals and payment.
    QuickRep1->PrintIfEmpty = true;
    QuickRep1->FirstPageHeader = true;
    // The page count is known from the first production on.
    QuickRep1->TwoPass = TQuickRep::tpAlways;
    QuickRep1->SetRowSource(rows_.get());

    // ---- Page header ----
    TQRBand* header = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    header->Height = 24;
    // Filled in on printing, so the date and time are those of the run and not of the moment the
    // report object was built.
    ColLabel(header, 2, 2, 150)->OnPrint = [](QString& v) {
        v = QStringLiteral("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    };
    ColLabel(header, 154, 2, 120)->OnPrint = [](QString& v) {
        v = QStringLiteral("Hora: ") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    };
    auto* page = header->Add<TQRSysData>(QStringLiteral("QRSysPagina"), qrsPageNumber);
    page->Text = QStringLiteral("Página: ");
    // The number is right-aligned and ends at 280 + 80 = 360, exactly where the left-aligned count
    // begins, so the two read as one text such as Página: 2/5.
    page->SetBounds(280, 2, 80, 15);
    page->Alignment = taRightJustify; // the count follows the number
    page->Font.Size = 8;
    auto* count = header->Add<TQRSysData>(QStringLiteral("QRSysPaginas"), qrsPageCount);
    count->Text = QStringLiteral("/");
    count->SetBounds(360, 2, 40, 15);
    count->Alignment = taLeftJustify;
    count->Font.Size = 8;
    TQRLabel* brand = ColLabel(header, 480, 2, 250, QStringLiteral("Mirav Rivurudi"), true);
    brand->Alignment = taRightJustify;
    QRImage1 = header->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->SetBounds(0, 20, 716, 0);
    QRImage1->Stretch = true;
    // Without a logo the band is 24 high; with one the image takes 80 and the band grows to 104.
    // This is worked out for each header, since the picture is loaded later by Abre.
    header->BeforePrint = [this, header](bool&) {
        QRImage1->Height = QRImage1->Picture().isNull() ? 0 : 80;
        header->Height = 24 + QRImage1->Height;
    };

    // ---- Title: customer block and heading ----
    TQRBand* title = QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    title->Frame.SetAll(true);
    title->Height = 78;
    ColLabel(title, 4, 4, 50, QStringLiteral("Cliente:"), true);
    // A NOME_RAZAO shorter than two characters counts as missing and gives way to FANTASIA. For
    // the company's generic consumer, the name typed on the document wins over both when there is
    // one.
    ColLabel(title, 56, 4, 430)->OnPrint = [this](QString& v) {
        v = Venda("NOME_RAZAO").size() < 2 ? Venda("FANTASIA") : Venda("NOME_RAZAO");
        if (!Venda("NOTA_IDENTIFICACAO").isEmpty() && Consumidor()) v = Venda("NOTA_IDENTIFICACAO");
    };
    ColLabel(title, 490, 4, 60, QStringLiteral("Usuário:"), true);
    ColLabel(title, 552, 4, 180)->OnPrint = [this](QString& v) {
        v = SaleBusiness::FatosDoRamo(Empresa.value(QStringLiteral("EMPRESA_RAMOATIVIDADE"))).PrintsSignedInUser
                ? UsuarioLogin
                : Venda("USUARIO_IN");
    };
    // TIPO_CLIENTE picks both the caption and the number format. With no number stored, the
    // caption prints alone and the formatters are not called.
    ColLabel(title, 4, 20, 220)->OnPrint = [this](QString& v) {
        const bool person = Venda("TIPO_CLIENTE") == QStringLiteral("FÍSICA");
        v = (person ? QStringLiteral("C.P.F.: ") : QStringLiteral("C.N.P.J.: ")) +
            (Venda("CPF_CNPJ").isEmpty() ? QString()
             : person                    ? FuncoesU::FormatCpf(Venda("CPF_CNPJ"))
                                         : FuncoesU::FormatCnpj(Venda("CPF_CNPJ")));
    };
    ColLabel(title, 230, 20, 180)->OnPrint = [this](QString& v) {
        v = (Venda("TIPO_CLIENTE") == QStringLiteral("FÍSICA") ? QStringLiteral("R.G.: ") : QStringLiteral("I.E.: ")) +
            Venda("RG_IE");
    };
    ColLabel(title, 414, 20, 160)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Telefone: ") + Venda("TELEFONE_RESIDENCIAL");
    };
    ColLabel(title, 578, 20, 150)->OnPrint = [this](QString& v) { v = QStringLiteral("Celular: ") + Venda("CELULAR"); };
    ColLabel(title, 4, 36, 60, QStringLiteral("Endereço:"), true);
    ColLabel(title, 66, 36, 660)->OnPrint = [this](QString& v) {
        v = CP::Endereco(Venda("ENDERECO_RESIDENCIAL"), Venda("NR_RESIDENCIAL"), Venda("REFERENCIA_RESIDENCIAL"),
                         Venda("BAIRRO_NOME"), Venda("BAIRRO_RESIDENCIAL"), Venda("NOME_MUNICIPIO"), Venda("UF"),
                         Venda("CEP_RESIDENCIAL"));
    };
    TQRLabel* heading = ColLabel(title, 4, 56, 716, QString(), true, 10);
    heading->Alignment = taCenter;
    heading->Frame.SetAll(true);
    // Only gathers the raw fields and formats the dates; the wording and the choice between sale,
    // entry, quote and stay belong to Cabecalho.
    heading->OnPrint = [this](QString& v) {
        relColunasRules::TCabecalho c;
        c.BoOrcamento = Venda("BO_ORCAMENTO");
        c.EntradaSaida = Venda("ENTRADA_SAIDA");
        c.Ramo = Empresa.value(QStringLiteral("EMPRESA_RAMOATIVIDADE"));
        c.Nf = Venda("NF");
        c.NfEntrada = Venda("NF_ENTRADA");
        c.NrOrcamento = Venda("NR_ORCAMENTO");
        auto date = [this](const char* col) { return CP::Data(venda_.value(QLatin1String(col))); };
        c.DtVenda = date("DT_VENDA");
        c.ValidadeOrc = date("VALIDADE_ORC");
        c.NotaDtEntrada = date("NOTA_DT_ENTRADA");
        c.EmpresaMesa = Empresa.value(QStringLiteral("EMPRESA_MESA"));
        v = relColunasRules::Cabecalho(c);
    };

    // ---- One group per column description ----
    TQRGroup* group = QuickRep1->AddGroup(QStringLiteral("GroupHeader"), QStringLiteral("DESCRICAO"));
    // The group breaks when DESCRICAO changes, which works because the SQL sorts by it first. With
    // another sort order, one column's rows could be split over several headings.
    group->Height = 20;
    group->Frame.DrawBottom = true;
    ColLabel(group, 2, 3, 716, QString(), true)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Produto / Serviço - ") + Linha("DESCRICAO") + QStringLiteral(" - Valor: ") +
            CP::Dinheiro(qryColunas->FieldByName(QStringLiteral("COLUNAS_VALOR"))->AsFloat());
    };

    // ---- A line per row: the product and its captioned measures ----
    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 30;
    ColLabel(detail, 2, 8, 300)->OnPrint = [this](QString& v) { v = Linha("PRODUTO"); };
    struct TCell {
        TQRLabel *caption, *value;
    };
    // Seven caption and value pairs, 55 apart from 330 on, so the last starts at 330 + 6 * 55 =
    // 660. Both row kinds share them.
    std::vector<TCell> cells; // Dist., CM, Lado x4, Qtde
    const char* captions[] = {"Dist.", "CM", "Lado", "Lado", "Lado", "Lado", "Qtde"};
    for (int i = 0; i < 7; ++i) {
        TCell c{ColLabel(detail, 330 + i * 55, 0, 52, QString::fromUtf8(captions[i]), true),
                ColLabel(detail, 330 + i * 55, 14, 52)};
        c.caption->Alignment = c.value->Alignment = taRightJustify;
        cells.push_back(c);
    }
    // The same labels serve every row, so each call has to set their state afresh: a bar row
    // switches all off and reuses three, and a stirrup row after it must restore all seven
    // captions. The cells are captured by value because the vector ends with the constructor while
    // the labels live on.
    detail->BeforePrint = [this, cells](bool&) {
        // A null measure prints as blank and not as 0.
        auto num = [this](const char* c) {
            TField* f = qryColunas->FieldByName(QLatin1String(c));
            return f->IsNull() ? QString() : ColNumero(f->AsFloat());
        };
        const bool rebar = relColunasRules::Vergalhao(Linha("COLUMN1"));
        for (const auto& c : cells) c.caption->Enabled = c.value->Enabled = !rebar;
        if (rebar) {
            // Legs, length and metres stand where the second and third side and the count stand.
            const QString caps[] = {QStringLiteral("Pernas"), QStringLiteral("CM"), QStringLiteral("M")};
            // The metres do not go through num, which would cut their decimals: 14.25 would print
            // as 14.
            const QString vals[] = {num("PERNAS_DIST"), num("CM"),
                                    CP::Dinheiro(qryColunas->FieldByName(QStringLiteral("M"))->AsFloat())};
            // Indexes into cells: 3 and 4 are the second and third Lado, 6 is Qtde. They must be
            // adjusted if the captions above are added to or moved.
            const int at[] = {3, 4, 6};
            for (int k = 0; k < 3; ++k) {
                cells[at[k]].caption->Enabled = cells[at[k]].value->Enabled = true;
                cells[at[k]].caption->Caption = caps[k];
                cells[at[k]].value->Caption = vals[k];
            }
            return;
        }
        const QString caps[] = {QStringLiteral("Dist."), QStringLiteral("CM"),   QStringLiteral("Lado"),
                                QStringLiteral("Lado"),  QStringLiteral("Lado"), QStringLiteral("Lado"),
                                QStringLiteral("Qtde")};
        // The order has to match caps and the cells, as all three are walked with the same index.
        const QString vals[] = {num("PERNAS_DIST"), num("CM"),    num("LADO1"),     num("LADO2"),
                                num("LADO3"),       num("LADO4"), num("QUANTIDADE")};
        for (int k = 0; k < 7; ++k) {
            cells[k].caption->Caption = caps[k];
            cells[k].value->Caption = vals[k];
        }
    };

    // ---- Totals, remarks and signature ----
    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 120;
    summary->Frame.DrawTop = true;
    ColLabel(summary, 4, 4, 80, QStringLiteral("Total Bruto:"), true);
    ColLabel(summary, 86, 4, 90)->OnPrint = [this](QString& v) { v = CP::Dinheiro(VendaNumero("TOTAL_BRUTO")); };
    ColLabel(summary, 200, 4, 80, QStringLiteral("Qtde Total:"), true);
    // This is the quantity of the sale's lines, summed in Abre; it is not a count of bars or
    // stirrups.
    ColLabel(summary, 282, 4, 80)->OnPrint = [this](QString& v) { v = CP::Dinheiro(qtdeTotal_); };
    ColLabel(summary, 540, 4, 90, QStringLiteral("Total Bruto:"), true)->Alignment = taRightJustify;
    ColLabel(summary, 632, 4, 90)->OnPrint = [this](QString& v) { v = CP::Dinheiro(VendaNumero("TOTAL_BRUTO")); };
    ColLabel(summary, 540, 20, 90, QStringLiteral("Descontos:"), true)->Alignment = taRightJustify;
    ColLabel(summary, 632, 20, 90)->OnPrint = [this](QString& v) {
        v = CP::Dinheiro(VendaNumero("DESCONTO_PRODUTOS"));
    };
    ColLabel(summary, 540, 36, 90, QString::fromUtf8("Total Líquido:"), true)->Alignment = taRightJustify;
    ColLabel(summary, 632, 36, 90)->OnPrint = [this](QString& v) {
        // A financed value above zero takes the place of TOTAL_LIQUIDO.
        const double finan = VendaNumero("VENDA_VALOR_FINAN");
        v = CP::Dinheiro(finan > 0 ? finan : VendaNumero("TOTAL_LIQUIDO"));
    };
    ColLabel(summary, 4, 24, 120, QString(), true)->OnPrint = [this](QString& v) {
        if (Venda("OBSERVACAO").isEmpty()) return v.clear();
        v = SaleBusiness::FatosDoRamo(Empresa.value(QStringLiteral("EMPRESA_RAMOATIVIDADE"))).NotesGuests
                ? QStringLiteral("Obs/Hóspede(s)")
                : QStringLiteral("Observações:");
    };
    auto* remarks = summary->Add<TQRMemo>(QStringLiteral("memoObs"));
    remarks->SetBounds(4, 40, 380, 15);
    remarks->Font.Size = 8;
    remarks->WordWrap = true;
    TQRLabel* line = ColLabel(summary, 400, 84, 320, QString(53, QLatin1Char('_')));
    line->Alignment = taCenter;
    TQRLabel* signer = ColLabel(summary, 400, 100, 320, QString(), true);
    signer->Alignment = taCenter;
    summary->BeforePrint = [this, remarks, line, signer](bool&) {
        QString text;
        // The company's standard note goes before the document's own remarks, and only when it is
        // not blank and EMPRESA_OBSFIXA_VENDA is S.
        const QString note = Empresa.value(QStringLiteral("EMPRESA_OBSPADRAO")).trimmed();
        if (!note.isEmpty() && Empresa.value(QStringLiteral("EMPRESA_OBSFIXA_VENDA")) == QLatin1String("S"))
            text += note + '\n';
        text += Venda("OBSERVACAO");
        remarks->Lines = text.split(QLatin1Char('\n'));
        const bool consumer = Consumidor();
        // A sale to the generic consumer has no named customer to sign, so the line and the name
        // are both switched off.
        line->Enabled = signer->Enabled = !consumer;
        signer->Caption = Venda("NOME_RAZAO").size() < 2 ? Venda("FANTASIA") : Venda("NOME_RAZAO");
    };

    // ---- Payment ----
    TQRBand* payment = summary->AddChild(QStringLiteral("ChildPagamento"));
    payment->Height = 32;
    ColLabel(payment, 4, 2, 200, QStringLiteral("Forma de Pagamento:"), true);
    auto* memo = payment->Add<TQRMemo>(QStringLiteral("memoPagamento"));
    memo->SetBounds(4, 18, 720, 14);
    memo->Font.Name = QStringLiteral("Courier New");
    memo->Font.Size = 7;
    memo->WordWrap = true;
    memo->AutoStretch = true;
    // Without payment text the whole band is skipped. Otherwise the text is split at its line
    // breaks, three instalments to a line as Pagamento laid them out.
    payment->BeforePrint = [this, memo](bool& print) {
        print = !pagamento_.isEmpty();
        memo->Lines = pagamento_.split(QLatin1Char('\n'));
    };
}

TrelColunasF::~TrelColunasF()
{
    // The report goes first because it reads through rows_, and rows_ goes before the query it was
    // built on. Changing this order would leave one of them pointing at freed memory.
    delete QuickRep1;
    rows_.reset();
    delete qryColunas;
}

// Loads everything the callbacks need for one document and replaces what an earlier call left. The
// order matters: venda_ has to be set before the payment text is built, because the net total is
// taken from it.
void TrelColunasF::Abre(int notaFiscal)
{
    QRImage1->Clear();
    const QString logo = Empresa.value(QStringLiteral("IMAGEM")).trimmed();
    // The old picture was cleared above, so an unset path or a file that does not exist leaves no
    // logo and the page header shrinks.
    if (!logo.isEmpty()) {
        const QString local = win::MapPath(logo);
        if (QFileInfo::exists(local)) QRImage1->LoadFromFile(local);
    }
    const std::optional<SaleDocument::TSaleDocument> doc = SaleDocument::Load(*db_, notaFiscal);
    // When the document is not found, venda_ becomes empty, no instalments are collected and the
    // quantity stays 0, so nothing of the previous document shows.
    venda_ = doc ? SalePrintValues::Header(*db_, *doc) : SalePrintValues::TValues();
    qryColunas->Close();
    qryColunas->ParamByName(QStringLiteral("pNF")).SetAsInteger(notaFiscal);
    qryColunas->Open();
    // Every receivable of the sale (a quote's plan too) by its key.
    std::vector<SaleDocument::TInstalment> receber;
    if (doc) {
        receber.assign(doc->Instalments.begin(), doc->Instalments.end());
        receber.insert(receber.end(), doc->QuotePlan.begin(), doc->QuotePlan.end());
    }
    // The two lists are merged by RecCodigo, and the instalment numbers 01, 02 and so on in the
    // payment text follow this order.
    std::stable_sort(receber.begin(), receber.end(),
                     [](const auto& a, const auto& b) { return a.RecCodigo < b.RecCodigo; });
    std::vector<relColunasRules::TParcela> parcelas;
    for (const SaleDocument::TInstalment& i : receber) {
        relColunasRules::TParcela p;
        // A receivable without a due date shows the calendar's day zero, as it always did.
        p.Vencimento = rtl::FormatDateTime(QStringLiteral("dd/mm/yy"),
                                           i.DtVencimento.isValid() ? rtl::QDateTimeToDateTime(i.DtVencimento) : 0.0);
        // Only N means open; another value, an empty one included, is treated as paid and marked
        // so in the text.
        p.Aberta = i.BoRecebida.trimmed() == QLatin1String("N");
        p.Cheque = i.VlRecCheque;
        // A paid instalment shows what was kept: 100 in cash and 50 by cheque with 20 of change in
        // cash give 100 + 50 - 20 = 130. An open one shows its nominal value.
        p.Valor = p.Aberta ? i.VlParcela
                           : i.VlRecDinheiro + i.VlRecCheque + i.VlRecBanco + i.VlCartaoCredito - i.VlTrocoDinheiro -
                                 i.VlTrocoCheque - i.VlTrocoBanco;
        parcelas.push_back(p);
    }
    pagamento_ =
        relColunasRules::Pagamento(JurosMes, Empresa.value(QStringLiteral("JUROSIMPRESSAO")) == QLatin1String("S"),
                                   parcelas, VendaNumero("TOTAL_LIQUIDO"));
    qtdeTotal_ = 0;
    // Lines count only while Qtdecancelada is null.
    if (doc)
        for (const SaleDocument::TLine& l : doc->Lines)
            if (l.Qtdecancelada.isNull()) qtdeTotal_ += l.Qtde;
    qryColunas->First();
}

// These run the layout over whatever Abre loaded last. Both return a success flag, and ErrorText
// passes on the report engine's message.
bool TrelColunasF::Preview() { return QuickRep1->Preview(); }
bool TrelColunasF::ExportToPDF(const QString& path) { return QuickRep1->ExportToPDF(path); }
QString TrelColunasF::ErrorText() const { return QuickRep1->ErrorText(); }
