/*
 * Lays one sale out on the pre-printed form. The constructor takes the data already loaded and
 * calls Build, which turns the lines into text rows, sets the page up and places the header,
 * detail and summary bands; Preview and ExportToPDF then run that finished layout. The data is
 * fixed at construction, so another sale, number or date needs a new object. Positions are
 * millimetres matched to boxes on the paper, so moving a value here moves it off its box.
 */
#include "fiscal/issuing/relNFAvulsaU.h"

namespace {

namespace N = NFAvulsa;

// Label heights in millimetres for the 9 and 12 point texts.
constexpr double kLinha9 = 3.8, kLinha12 = 5.0;

// A width of zero or less asks for a label that grows with its text, as used for the number and
// the X marks; a positive width fixes the box so that a long value cannot run into its neighbour.
TQRLabel* Texto(TQRBand* band, const QString& name, double left, double top, double width, double size,
                const QString& text, TQRAlignment alignment = taLeftJustify)
{
    auto* l = band->Add<TQRLabel>(name, text);
    l->Font.Name = QStringLiteral("Tahoma");
    l->Font.Size = size;
    l->Alignment = alignment;
    const bool grows = width <= 0;
    l->AutoSize = grows;
    // The 10 is only a starting width for a growing label. Sizes above 10 get the taller line, so
    // 12 gives 5.0 and 9 gives 3.8.
    l->SetBounds(left, top, grows ? 10 : width, size > 10 ? kLinha12 : kLinha9);
    return l;
}

TQRDBText* Campo(TQRBand* band, const QString& name, double left, double width, const QString& field,
                 TQRAlignment alignment = taLeftJustify)
{
    auto* t = band->Add<TQRDBText>(name);
    t->DataField = field;
    t->Font.Name = QStringLiteral("Tahoma");
    t->Font.Size = 9;
    t->Alignment = alignment;
    t->SetBounds(left, 0.2, width, kLinha9);
    return t;
}

} // namespace

TrelNFAvulsaF::TrelNFAvulsaF(NFAvulsa::TDados dados, int numero, const QDateTime& emissao)
    : QuickRep1(QStringLiteral("QuickRep1")), dados_(std::move(dados)), numero_(numero), emissao_(emissao)
{
    // Runs in the body because it reads dados_, numero_ and emissao_, which the initialiser list
    // has set by then.
    Build();
}

TrelNFAvulsaF::~TrelNFAvulsaF() = default;

void TrelNFAvulsaF::Build()
{
    TQuickRep& r = QuickRep1;
    r.ReportTitle = QStringLiteral("Nota Fiscal ") + N::Numero(numero_);
    r.Units = upMM;
    r.PaperSize = Custom;
    // With the margins, 152 x 210 mm remain for the bands; the rightmost box, the IPI of a line,
    // ends at 147.6.
    r.CustomPaperMM = QSizeF(160, 220);
    r.Orientation = poPortrait;
    r.TopMargin = 5;
    r.BottomMargin = 5;
    r.LeftMargin = 5;
    r.RightMargin = 3;
    r.FirstPageHeader = true;
    // A sale without lines still prints its header and totals.
    r.PrintIfEmpty = true;
    r.PreviewMaximized = true;
    r.PreviewWholePage = true;

    // The lines, as they print.
    std::vector<QVariantList> rows;
    for (const N::TItem& i : dados_.Itens)
        rows.push_back({i.CodProduto, N::Descricao(i), i.Cst, i.Unidade, N::Quantidade(i.Qtde), N::Unitario(i),
                        N::Valor(i.VlBruto)});
    // The names pair with the values pushed above by position, and the detail band finds them by
    // name, so a new column has to be added in all three places.
    itens_ = std::make_unique<TQRMemoryRows>(
        QStringList{"COD_PRODUTO", "SERVICO", "CST", "UNIDADE", "QTDE", "UNITARIO", "VL_BRUTO"}, std::move(rows));
    // The report gets a plain pointer; itens_ keeps the rows alive for the previews and exports
    // that follow Build.
    r.SetRowSource(itens_.get());

    const QString numero = N::Numero(numero_);
    // Any value other than these two exact words leaves both boxes unmarked.
    const bool saida = dados_.EntradaSaida == QStringLiteral("SAÍDA");
    const bool entrada = dados_.EntradaSaida == QStringLiteral("ENTRADA");

    TQRBand* cab = r.AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    cab->Height = 52.7;
    cab->MayStretch = false;
    Texto(cab, QStringLiteral("qrlNumero"), 127.8, 1.9, 0, 12, numero);
    Texto(cab, QStringLiteral("qrlSaida"), 89.7, 3.4, 0, 12, saida ? QStringLiteral("X") : QString());
    Texto(cab, QStringLiteral("qrlEntrada"), 105.8, 3.4, 0, 12, entrada ? QStringLiteral("X") : QString());
    Texto(cab, QStringLiteral("qrlNatureza"), 0.8, 19.1, 44.7, 9, N::Natureza(dados_));
    Texto(cab, QStringLiteral("qrlCfop"), 46.6, 19.1, 8.7, 9, N::Cfop(dados_));
    // The box for the substitute's state registration is placed but stays blank.
    Texto(cab, QStringLiteral("qrlIeSubst"), 56.9, 19.1, 29.9, 9, QString());
    Texto(cab, QStringLiteral("qrlCliente"), 0.8, 28.6, 87.3, 9, N::Cliente(dados_));
    Texto(cab, QStringLiteral("qrlCpfCnpj"), 90.0, 28.6, 33.1, 9, N::CpfCnpj(dados_));
    Texto(cab, QStringLiteral("qrlEmissao"), 125.4, 29.1, 21.4, 9, N::Data(emissao_));
    Texto(cab, QStringLiteral("qrlEndereco"), 0.8, 34.7, 63.8, 9, N::Endereco(dados_));
    Texto(cab, QStringLiteral("qrlBairro"), 67.2, 34.7, 34.1, 9, N::Bairro(dados_));
    Texto(cab, QStringLiteral("qrlCep"), 104.2, 34.7, 17.2, 9, N::Cep(dados_));
    // The exit date and the exit time further down come from the same emissao_ as the issue date.
    Texto(cab, QStringLiteral("qrlDataSaida"), 125.4, 35.5, 21.4, 9, N::Data(emissao_));
    Texto(cab, QStringLiteral("qrlMunicipio"), 0.8, 40.7, 51.1, 9, N::Municipio(dados_));
    Texto(cab, QStringLiteral("qrlTelefone"), 54.0, 40.7, 25.7, 9, N::Telefone(dados_));
    Texto(cab, QStringLiteral("qrlUf"), 81.8, 40.7, 4.5, 9, dados_.Uf);
    Texto(cab, QStringLiteral("qrlRgIe"), 90.0, 40.7, 31.0, 9, dados_.RgIe);
    Texto(cab, QStringLiteral("qrlHoraSaida"), 125.4, 41.8, 17.2, 9, N::Hora(emissao_));

    TQRBand* det = r.AddBand(rbDetail, QStringLiteral("DetailBand1"));
    // Fixed, like the other band heights, to keep the lines in step with the paper. Header 52.7
    // and summary 73.3 leave 84 mm of the 210, room for about twenty lines on a page that also
    // carries the summary.
    det->Height = 4.2;
    det->MayStretch = false;
    Campo(det, QStringLiteral("qrdProduto"), 0.3, 13.2, QStringLiteral("COD_PRODUTO"));
    Campo(det, QStringLiteral("qrdDescricao"), 14.0, 53.2, QStringLiteral("SERVICO"));
    Campo(det, QStringLiteral("qrdCst"), 69.1, 6.6, QStringLiteral("CST"));
    Campo(det, QStringLiteral("qrdUnidade"), 77.3, 6.6, QStringLiteral("UNIDADE"));
    Campo(det, QStringLiteral("qrdQtde"), 83.9, 13.8, QStringLiteral("QTDE"), taRightJustify);
    Campo(det, QStringLiteral("qrdUnitario"), 98.7, 19.3, QStringLiteral("UNITARIO"), taRightJustify);
    Campo(det, QStringLiteral("qrdTotal"), 119.1, 19.3, QStringLiteral("VL_BRUTO"), taRightJustify);
    // A constant, not a field: each line prints 0 here, whatever IPI total the summary shows.
    auto* ipi = det->Add<TQRLabel>(QStringLiteral("qrdIpi"), QStringLiteral("0"));
    ipi->Font.Name = QStringLiteral("Tahoma");
    ipi->Font.Size = 9;
    ipi->Alignment = taRightJustify;
    ipi->SetBounds(141.0, 0.2, 6.6, kLinha9);

    TQRBand* sum = r.AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    sum->Height = 73.3;
    sum->MayStretch = false;
    // Pins the totals to the foot, so they meet their boxes whether the sale has one line or many.
    sum->AlignToBottom = true;
    // The value is held by reference to dados_, which outlives this table; the name doubles as the
    // label's component name.
    const struct {
        const char* name;
        double left, top, width;
        const rtl::Currency& value;
    } amounts[] = {
        {"qrsBcIcms", -0.3, 4.0, 25.7, dados_.BcIcms},
        {"qrsVlIcms", 26.5, 4.0, 27.0, dados_.VlIcms},
        {"qrsBcIcmsSubst", 54.8, 4.0, 27.0, dados_.BcIcmsSubst},
        {"qrsVlIcmsSubst", 83.3, 4.0, 27.0, dados_.VlIcmsSubst},
        {"qrsTotalProdutos", 113.5, 4.0, 32.0, dados_.TotalBruto},
        {"qrsFrete", -0.3, 10.1, 25.7, dados_.VlFrete},
        {"qrsSeguro", 26.5, 10.1, 27.0, dados_.VlSeguro},
        {"qrsOutras", 54.8, 10.1, 27.0, dados_.VlOutrasDesp},
        {"qrsIpi", 83.3, 10.1, 27.0, dados_.VlIpi},
        {"qrsTotalNota", 113.5, 10.1, 32.0, dados_.TotalLiquido},
    };
    for (const auto& a : amounts)
        Texto(sum, QString::fromLatin1(a.name), a.left, a.top, a.width, 9, N::Valor(a.value), taRightJustify);
    Texto(sum, QStringLiteral("qrsTransportador"), 0.8, 19.8, 63.8, 9, QStringLiteral("O MESMO"));
    Texto(sum, QStringLiteral("qrsFretePorConta"), 81.5, 19.1, 2.4, 9, QStringLiteral("2"));
    // The form's other transport boxes stay blank.
    const struct {
        // Placed as empty labels, so each box has a position ready should a value be needed.
        double left, top;
    } blanks[] = {{86.5, 19.8}, {107.4, 19.8}, {113.8, 19.8}, {0.8, 26.2},  {65.6, 26.2}, {107.4, 26.2}, {113.8, 26.2},
                  {0.8, 32.8},  {19.3, 32.8},  {35.7, 32.8},  {62.4, 32.8}, {85.2, 32.8}, {118.3, 32.8}};
    int n = 0;
    // Numbered from 1 by the pre-increment, giving qrsVazio1 to qrsVazio13.
    for (const auto& b : blanks) Texto(sum, QStringLiteral("qrsVazio%1").arg(++n), b.left, b.top, 10, 9, QString());
    auto* obs = sum->Add<TQRMemo>(QStringLiteral("qrsObservacao"));
    obs->Font.Name = QStringLiteral("Tahoma");
    obs->Font.Size = 9;
    obs->WordWrap = true;
    obs->SetBounds(0.8, 41.3, 80.7, 13.5);
    // Works on a copy, since remove changes the string in place. Dropping the carriage returns
    // first makes "a\r\nb" two lines with no stray character at the end of the first.
    obs->Lines = QString(dados_.Observacao).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    // The number a second time, from the same string as the header, so the two cannot differ.
    Texto(sum, QStringLiteral("qrsNumero"), 124.6, 62.7, 0, 12, numero);
}

bool TrelNFAvulsaF::Preview() { return QuickRep1.Preview(); }

bool TrelNFAvulsaF::ExportToPDF(const QString& path) { return QuickRep1.ExportToPDF(path); }
