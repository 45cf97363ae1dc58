/*
 * Prints bank payment slips to an A4 PDF. GerarPDF first turns the titles into TCampos, sets of
 * finished strings that come mostly from the bank layout, and only then opens the document and
 * walks the list, placing one or three titles on a page. Ficha, Recibo and Canhoto draw the parts
 * of a slip from the same TCampos, so a value repeated on two parts reads the same on both. Their
 * coordinates are millimetres from the sheet's corner, which TPintor converts to device pixels;
 * this holds only while the writer has kDpi as its resolution and no page margins.
 */
#include "banking/RvdBoletoFC.h"

#include "platform/report/Barcode.h"
#include "platform/rtl/SysUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>

namespace rvd {

namespace {

constexpr double kLargura = 190;   // printed width of a title, mm
// 10 + 190 leaves another 10 mm at the right of the 210 mm of an A4 sheet.
constexpr double kEsquerda = 10;   // left margin, mm
constexpr double kBarraFina = 0.3; // thin bar of the bank standard, mm (wide = 3 thin)
constexpr double kAlturaBarras = 13;

// A date of zero means not set and prints as nothing; formatted, it would show as 30/12/1899.
QString Data(rtl::TDateTime d) { return d > 0 ? rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), d) : QString(); }

// Expects bare digits and picks the mask by their count: 11 digits such as 12345678909 print as
// 123.456.789-09, and 14 such as 12345678000195 as 12.345.678/0001-95. Text of another length is
// returned unchanged.
QString Documento(const QString& digits)
{
    if (digits.size() == 11)
        return digits.left(3) + '.' + digits.mid(3, 3) + '.' + digits.mid(6, 3) + '-' + digits.mid(9);
    if (digits.size() == 14)
        return digits.left(2) + '.' + digits.mid(2, 3) + '.' + digits.mid(5, 3) + '/' + digits.mid(8, 4) + '-' +
               digits.mid(12);
    return digits;
}

// GerarPDF passes this to the writer as an int, so it should stay a whole number; a fraction would
// be cut there but not in kMm, and the drawing would be off scale.
constexpr double kDpi = 600;
// 600 / 25.4 is about 23.6 pixels, so a box 7.5 mm high takes about 177.
constexpr double kMm = kDpi / 25.4; // device pixels per millimetre

QRectF R(double x, double y, double w, double h) { return QRectF(x * kMm, y * kMm, w * kMm, h * kMm); }
QPointF P(double x, double y) { return QPointF(x * kMm, y * kMm); }

// Takes millimetres and paints in the device's pixels, so the fonts keep their point sizes.
class TPintor {
public:
    explicit TPintor(QPainter& p) : p_(p) {}
    // Draws the frame, a small label at its top and the value below. In a box 7.5 mm high the
    // value has 4.7 mm, from 2.6 to 7.3 mm, and is centred in that height. An empty valor leaves a
    // labelled box, which the forms use for fields to be filled in by hand or with text of their
    // own.
    void Caixa(double x, double y, double w, double h, const QString& rotulo, const QString& valor,
               bool direita = false, double ponto = 8, bool negrito = false)
    {
        p_.setPen(QPen(Qt::black, 0.2 * kMm));
        p_.drawRect(R(x, y, w, h));
        Fonte(5.5, false);
        p_.drawText(R(x + 0.8, y + 0.3, w - 1.6, 2.6), Qt::AlignLeft | Qt::AlignTop, rotulo);
        // The painter keeps the last font set, so this has to come between the two drawText calls.
        Fonte(ponto, negrito);
        p_.drawText(R(x + 0.8, y + 2.6, w - 1.6, h - 2.8),
                    (direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, valor);
    }
    // Sets the font but no pen, so the text takes the colour of the pen in force; the pens this
    // class sets are all black.
    void Texto(double x, double y, double w, double h, const QString& t, double ponto = 7, bool negrito = false,
               int a = Qt::AlignLeft | Qt::AlignTop)
    {
        Fonte(ponto, negrito);
        p_.drawText(R(x, y, w, h), a, t);
    }
    void Linha(double x1, double y1, double x2, double y2, double espessura = 0.2)
    {
        p_.setPen(QPen(Qt::black, espessura * kMm));
        p_.drawLine(P(x1, y1), P(x2, y2));
    }
    // Horizontal only: both ends share y1.
    void Tracejado(double x1, double y1, double x2)
    {
        p_.setPen(QPen(Qt::black, 0.2 * kMm, Qt::DashLine));
        p_.drawLine(P(x1, y1), P(x2, y1));
    }
    // Lends the painter to the bar code, which draws itself and expects pixels, not millimetres.
    QPainter& Painter() { return p_; }

private:
    void Fonte(double pontos, bool negrito)
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(pontos);
        f.setBold(negrito);
        p_.setFont(f);
    }
    QPainter& p_;
};

// The texts of one title in printed form. GerarPDF keeps them in a vector parallel to the list, so
// the same index finds a title and its texts.
struct TCampos {
    QString Banco, Numero, Linha, Barras, NossoNumero, Cedente, AgenciaCodigo, Carteira;
};

TCampos CamposDe(const TRvdBoleto& b, const TRvdTitulo& t)
{
    TCampos c;
    const TRvdBanco& banco = b.Banco();
    c.Banco = banco.Nome();
    // Bank 1 with digit 9 prints as 001-9.
    c.Numero = QString::number(banco.Numero()).rightJustified(3, '0') + '-' + QString::number(banco.Digito());
    c.Barras = banco.BuildBarcode(t);
    // Derived from the bar code just built and not from the title again, so the typed line and the
    // bars carry the same data.
    c.Linha = banco.BuildDigitableLine(c.Barras);
    c.NossoNumero = banco.FormatNossoNumeroField(t);
    c.Cedente = b.Cedente().Nome + QStringLiteral(" - CPF/CNPJ: ") + Documento(b.Cedente().CNPJCPF());
    c.AgenciaCodigo = banco.BancoClass().FormatIssuerCodeField(t);
    // As the bank names it, which is not always as the title keeps it.
    c.Carteira = banco.BancoClass().FormatCarteiraField(t);
    return c;
}

QString Pagador(const TRvdTitulo& t)
{
    const TRvdSacado& s = t.Sacado;
    return s.NomeSacado + QStringLiteral(" - CPF/CNPJ: ") + Documento(s.CNPJCPF);
}

// The separators are fixed text, so they are printed even around a part that is empty.
QString EnderecoPagador(const TRvdTitulo& t)
{
    const TRvdSacado& s = t.Sacado;
    return s.Logradouro + ", " + s.Numero + " - " + s.Bairro + " - CEP " + s.CEP + " - " + s.Cidade + "/" + s.UF;
}

// The bank's compensation form of one title, from the top at y; its height is 96 mm.
void Ficha(TPintor& p, const TRvdBoleto&, const TRvdTitulo& t, const TCampos& c, double x, double y, double largura)
{
    // The right column with the date and the amounts keeps 45 mm at both widths, and the left one
    // takes the rest: 145 mm of the full 190, or 113 mm of the booklet's 158.
    const double direita = 45, esq = largura - direita;
    p.Texto(x, y, 45, 7, c.Banco, 10, true, Qt::AlignLeft | Qt::AlignVCenter);
    p.Texto(x + 45, y, 20, 7, c.Numero, 11, true, Qt::AlignCenter);
    // The narrower booklet form leaves only 93 mm for this line, against 125 mm in the full form,
    // hence the smaller type there.
    p.Texto(x + 65, y, largura - 65, 7, c.Linha, largura < kLargura ? 8 : 9.5, true,
            Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine);
    p.Linha(x, y + 7, x + largura, y + 7, 0.5);
    // r is the top of the current row; each row adds its height, so a new row moves those below
    // it.
    double r = y + 7;
    const double h = 7.5;
    p.Caixa(x, r, esq, h, QStringLiteral("Local de Pagamento"), t.LocalPagamento);
    p.Caixa(x + esq, r, direita, h, QStringLiteral("Vencimento"), Data(t.Vencimento()), true, 8, true);
    r += h;
    p.Caixa(x, r, esq, h, QStringLiteral("Beneficiário"), c.Cedente);
    p.Caixa(x + esq, r, direita, h, QStringLiteral("Agência/Código Beneficiário"), c.AgenciaCodigo, true);
    r += h;
    // Five equal boxes share the left part: 29 mm each in the full form and 22.6 mm in the
    // booklet.
    const double w = esq / 5;
    p.Caixa(x, r, w, h, QStringLiteral("Data do Documento"), Data(t.DataDocumento));
    p.Caixa(x + w, r, w, h, QStringLiteral("Nº do Documento"), t.NumeroDocumento);
    p.Caixa(x + 2 * w, r, w, h, QStringLiteral("Espécie Doc."), t.EspecieDoc);
    // Zero prints S and any other value N.
    p.Caixa(x + 3 * w, r, w, h, QStringLiteral("Aceite"), t.Aceite == 0 ? QStringLiteral("S") : QStringLiteral("N"));
    p.Caixa(x + 4 * w, r, w, h, QStringLiteral("Data Processamento"), Data(t.DataProcessamento));
    p.Caixa(x + esq, r, direita, h, QStringLiteral("Nosso Número"), c.NossoNumero, true);
    r += h;
    p.Caixa(x, r, w, h, QStringLiteral("Uso do Banco"), QString());
    p.Caixa(x + w, r, w, h, QStringLiteral("Carteira"), c.Carteira);
    p.Caixa(x + 2 * w, r, w, h, QStringLiteral("Espécie"), QStringLiteral("R$"));
    p.Caixa(x + 3 * w, r, w, h, QStringLiteral("Quantidade"), QString());
    p.Caixa(x + 4 * w, r, w, h, QStringLiteral("Valor"), QString());
    p.Caixa(x + esq, r, direita, h, QStringLiteral("(=) Valor do Documento"),
            TRvdBoletoFCFortes::Money(t.ValorDocumento()), true, 8, true);
    r += h;
    // Instructions and the message lines; the deductions and additions at the right.
    const double hi = 5 * h;
    p.Caixa(x, r, esq, hi, QStringLiteral("Instruções (Texto de responsabilidade do beneficiário)"), QString());
    // The sentences derived from the title's values come first, then the title's own message.
    QStringList linhas = TRvdBoletoFCFortes::Instructions(t);
    linhas << t.Mensagem;
    p.Texto(x + 1, r + 3.2, esq - 2, hi - 3.5, linhas.join('\n'), 7);
    const char* const direitos[] = {"(-) Desconto/Abatimento", "(-) Outras Deduções", "(+) Mora/Multa",
                                    "(+) Outros Acréscimos", "(=) Valor Cobrado"};
    // The labels hold accented letters in plain char strings, so they are decoded as UTF-8. The
    // boxes stay empty, since these amounts are known only at payment.
    for (int i = 0; i < 5; ++i) p.Caixa(x + esq, r + i * h, direita, h, QString::fromUtf8(direitos[i]), QString());
    r += hi;
    const double hp = 12;
    p.Caixa(x, r, largura, hp, QStringLiteral("Pagador"), QString());
    p.Texto(x + 1, r + 3, largura - 2, 4, Pagador(t), 7.5);
    p.Texto(x + 1, r + 7, largura - 2, 4, EnderecoPagador(t), 7.5);
    r += hp;
    p.Texto(x + largura - 60, r + 0.5, 60, 3, QStringLiteral("Autenticação Mecânica - Ficha de Compensação"), 6);
    TBarcodeOptions o;
    // With wide bars of three modules, 44 digits take 4 for the start, 22 pairs of 18 and 5 for
    // the stop: 405 modules, or 121.5 mm at 0.3 mm, which fits both form widths. A wider thin bar
    // has to be checked against the 158 mm of the booklet.
    o.moduleWidth = kBarraFina * kMm;
    o.barHeight = kAlturaBarras * kMm;
    TBarcode(TBarcodeKind::Interleaved2of5, c.Barras, o).Paint(p.Painter(), R(x, r + 3.5, largura, kAlturaBarras));
}

// The payer's receipt above the form; 50 mm.
void Recibo(TPintor& p, const TRvdBoleto&, const TRvdTitulo& t, const TCampos& c, double x, double y)
{
    // The same 45 and 20 mm columns as in Ficha, so the bank's name and number stand in line on
    // both parts.
    p.Texto(x, y, 45, 7, c.Banco, 10, true, Qt::AlignLeft | Qt::AlignVCenter);
    p.Texto(x + 45, y, 20, 7, c.Numero, 11, true, Qt::AlignCenter);
    p.Texto(x + 65, y, kLargura - 65, 7, QStringLiteral("Recibo do Pagador"), 9, true,
            Qt::AlignRight | Qt::AlignVCenter);
    p.Linha(x, y + 7, x + kLargura, y + 7, 0.5);
    const double h = 7.5;
    double r = y + 7;
    p.Caixa(x, r, 145, h, QStringLiteral("Beneficiário"), c.Cedente);
    p.Caixa(x + 145, r, 45, h, QStringLiteral("Vencimento"), Data(t.Vencimento()), true, 8, true);
    r += h;
    p.Caixa(x, r, 145, h, QStringLiteral("Pagador"), Pagador(t));
    p.Caixa(x + 145, r, 45, h, QStringLiteral("Agência/Código Beneficiário"), c.AgenciaCodigo, true);
    r += h;
    // 48 + 48 + 49 makes the 145 mm of the boxes above, which keeps the right column straight.
    p.Caixa(x, r, 48, h, QStringLiteral("Nº do Documento"), t.NumeroDocumento);
    p.Caixa(x + 48, r, 48, h, QStringLiteral("Data do Documento"), Data(t.DataDocumento));
    p.Caixa(x + 96, r, 49, h, QStringLiteral("Nosso Número"), c.NossoNumero);
    p.Caixa(x + 145, r, 45, h, QStringLiteral("(=) Valor do Documento"), TRvdBoletoFCFortes::Money(t.ValorDocumento()),
            true, 8, true);
    r += h + 2;
    p.Texto(x + kLargura - 60, r, 60, 3, QStringLiteral("Autenticação Mecânica"), 6);
    // Placed from y and not from r, because GerarPDF starts the form at a fixed 52 mm: the cut
    // line lies 6 mm above it. A taller receipt needs both numbers changed.
    p.Tracejado(x, y + 46, x + kLargura);
}

// The booklet's stub at the left of a title.
void Canhoto(TPintor& p, const TRvdTitulo& t, const TCampos& c, double x, double y, double w)
{
    p.Texto(x, y, w, 7, c.Numero, 10, true, Qt::AlignLeft | Qt::AlignVCenter);
    // The same 7 mm heading and 7.5 mm rows as in Ficha, so the lines of the stub continue those
    // of the form beside it.
    const double h = 7.5;
    double r = y + 7;
    p.Caixa(x, r, w, h, QStringLiteral("Vencimento"), Data(t.Vencimento()), true, 7.5, true);
    r += h;
    p.Caixa(x, r, w, h, QStringLiteral("Agência/Código"), c.AgenciaCodigo, true, 6.5);
    r += h;
    p.Caixa(x, r, w, h, QStringLiteral("Nosso Número"), c.NossoNumero, true, 6.5);
    r += h;
    p.Caixa(x, r, w, h, QStringLiteral("Parcela"), QStringLiteral("%1/%2").arg(t.Parcela).arg(t.TotalParcelas), true,
            7.5);
    r += h;
    p.Caixa(x, r, w, h, QStringLiteral("(=) Valor do Documento"), TRvdBoletoFCFortes::Money(t.ValorDocumento()), true,
            7.5, true);
    r += h;
    p.Caixa(x, r, w, 3 * h, QStringLiteral("Pagador"), QString());
    // Drawn apart from its box so that the name starts right under the label; Caixa would centre
    // it in the height of three rows.
    p.Texto(x + 0.8, r + 3, w - 1.6, 3 * h - 3, t.Sacado.NomeSacado, 6.5);
}

} // namespace

TRvdBoletoFCFortes::TRvdBoletoFCFortes(TRvdComponent* owner) : TRvdComponent(owner) {}

QString TRvdBoletoFCFortes::Money(rtl::Currency v)
{
    return rtl::FormatFloat(QStringLiteral("###,###,##0.00"), v.ToDouble());
}

// Adds a sentence only for a value above zero, so a title without discount, interest, fine or
// protest gives an empty list and the form shows just its message. The order here is the printed
// order.
QStringList TRvdBoletoFCFortes::Instructions(const TRvdTitulo& t)
{
    QStringList out;
    if (t.ValorDesconto > rtl::Currency())
        out << QStringLiteral("Conceder desconto de R$ %1 até %2").arg(Money(t.ValorDesconto), Data(t.DataDesconto));
    if (t.ValorMoraJuros > rtl::Currency())
        out << QStringLiteral("Após o vencimento cobrar juros de R$ %1 por dia de atraso").arg(Money(t.ValorMoraJuros));
    if (t.PercentualMulta > 0)
        out << QStringLiteral("Após o vencimento cobrar multa de %1%")
                   .arg(rtl::FormatFloat(QStringLiteral("0.00"), t.PercentualMulta));
    if (t.DataProtesto > 0) out << QStringLiteral("Protestar em %1").arg(Data(t.DataProtesto));
    return out;
}

// Returns NomeArquivo as it was given. An error in the list, the name or a field comes before the
// folder or the file is touched.
QString TRvdBoletoFCFortes::GerarPDF(TRvdBoleto& boleto) const
{
    const TListadeBoletos& lista = boleto.ListadeBoletos();
    if (lista.Count() == 0) throw rtl::Exception(QStringLiteral("Lista de Boletos está vazia"));
    if (NomeArquivo.trimmed().isEmpty()) throw rtl::Exception(QStringLiteral("Nome do arquivo PDF não informado"));
    // Every field is built before the file is opened, so a layout's error leaves no file behind.
    std::vector<TCampos> campos;
    for (int i = 0; i < lista.Count(); ++i) campos.push_back(CamposDe(boleto, *lista[i]));
    // The result is not tested here: a folder that could not be made shows up as a failed begin
    // below.
    QDir().mkpath(QFileInfo(NomeArquivo).absolutePath());
    QPdfWriter writer(NomeArquivo);
    writer.setResolution(int(kDpi));
    writer.setTitle(QStringLiteral("Boleto"));
    writer.setCreator(QStringLiteral("Mirav"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    // With margins the painter's origin would move inward and shift all the coordinates.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        throw rtl::Exception(QStringLiteral("Não foi possível criar o arquivo PDF \"%1\".").arg(NomeArquivo));
    // Keeps a reference to painter, which has to outlive it.
    TPintor p(painter);
    const int porPagina = LayOut == lCarne ? 3 : 1;
    for (int i = 0; i < lista.Count(); ++i) {
        // begin has already opened the first page, so a break comes only before later groups: with
        // three to a page, seven titles break before indexes 3 and 6.
        if (i > 0 && i % porPagina == 0) writer.newPage();
        const TRvdTitulo& t = *lista[i];
        if (LayOut == lCarne) {
            const double y = 6 + (i % porPagina) * 97;
            // Across the sheet the stub takes 4 to 44 mm and the form 48 to 206 mm of the 210.
            Canhoto(p, t, campos[size_t(i)], 4, y, 40);
            Ficha(p, boleto, t, campos[size_t(i)], 48, y, 158);
            if (i % porPagina < porPagina - 1) p.Tracejado(2, y + 95, 208);
        } else {
            double y = 10;
            if (LayOut == lPadraoEntrega) {
                Recibo(p, boleto, t, campos[size_t(i)], kEsquerda, y);
                // Makes room for the receipt: the form starts at 62 mm here and at 10 mm in the
                // plain layout.
                y += 52;
            }
            Ficha(p, boleto, t, campos[size_t(i)], kEsquerda, y, kLargura);
        }
    }
    // Finishes the document, so the file is complete when its name is returned.
    painter.end();
    return NomeArquivo;
}

} // namespace rvd
