#include "core/Funcoes/FuncoesEtiqueta.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/devices/RvdETQ.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Paths.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <vector>

namespace FuncoesU {

const char* const kShelfLabelUnavailable = "Impressão de etiqueta no cupom ainda não disponível!";

namespace {

const QString kConfigSection = QStringLiteral("CONFIG");

std::function<TLabelEnvironment()>& LabelEnvironmentSource()
{
    static std::function<TLabelEnvironment()> source;
    return source;
}

struct TConfigFileLine {
    QByteArray content;
    QByteArray end; // "\r\n", "\n", "\r" or nothing on a last line
};

std::vector<TConfigFileLine> ConfigFileLines(const QByteArray& bytes)
{
    std::vector<TConfigFileLine> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype i = start;
        while (i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r') ++i;
        TConfigFileLine line{bytes.mid(start, i - start), {}};
        if (i < bytes.size()) {
            const bool crlf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
            line.end = bytes.mid(i, crlf ? 2 : 1);
            i += crlf ? 2 : 1;
        }
        lines.push_back(line);
        start = i;
    }
    return lines;
}

bool IsConfigSectionLine(const QByteArray& content) { return content.trimmed().startsWith('['); }

bool IsConfigSection(const QByteArray& content, const QString& name)
{
    const QByteArray t = content.trimmed();
    return t.startsWith('[') && t.endsWith(']') &&
           QString::fromLatin1(t.mid(1, t.size() - 2)).trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

bool IsConfigKeyLine(const QByteArray& content, const QString& key)
{
    const qsizetype eq = content.indexOf('=');
    return eq > 0 && QString::fromLatin1(content.left(eq)).trimmed().compare(key, Qt::CaseInsensitive) == 0;
}

bool ValidUtf8WithNonAscii(const QByteArray& bytes)
{
    bool nonAscii = false;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) nonAscii = true;
    if (!nonAscii) return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    (void)QString(decoder(bytes));
    return !decoder.hasError();
}

} // namespace

QString StationConfigFile(const QString& folder)
{
    return win::MapPath(QDir::cleanPath(folder) + QStringLiteral("/CONFIG.INI"));
}

TLabelSettings ReadStoredLabelSettings(const QString& configFile)
{
    const rtl::TIniFile ini(configFile);
    auto key = [&](const char* name) { return ini.ReadString(kConfigSection, QString::fromLatin1(name), QString()); };
    TLabelSettings s;
    s.Porta = key("PORTA_ETIQUETA");
    s.Impressora = key("IMPRESSORA_ETIQUETA");
    s.Qtde = key("QTDE_ETIQUETA");
    s.Hor = key("HOR_ETIQUETA");
    s.Vert = key("VERT_ETIQUETA");
    s.SemValor = key("SEM_VALOR");
    return s;
}

TLabelSettings ReadLabelSettings(const QString& configFile)
{
    TLabelSettings s = ReadStoredLabelSettings(configFile);
    auto orDefault = [](QString& value, const char* def) {
        if (value.isEmpty()) value = QString::fromLatin1(def);
    };
    orDefault(s.Impressora, "ARGOX");
    orDefault(s.Qtde, "1");
    orDefault(s.Hor, "0");
    orDefault(s.Vert, "0");
    return s;
}

void WriteLabelSettings(const QString& configFile, const TLabelSettings& s)
{
    QByteArray bytes;
    {
        QFile in(configFile);
        if (in.exists() && !in.open(QIODevice::ReadOnly))
            throw rtl::Exception(QStringLiteral("Não foi possível ler o arquivo %1.").arg(configFile));
        bytes = in.readAll();
    }
    const rtl::TEncoding encoding = ValidUtf8WithNonAscii(bytes) ? rtl::TEncoding::UTF8 : rtl::TEncoding::Windows1252;
    std::vector<TConfigFileLine> lines = ConfigFileLines(bytes);
    QByteArray eol = "\r\n";
    for (const TConfigFileLine& l : lines)
        if (!l.end.isEmpty()) {
            eol = l.end;
            break;
        }

    const QList<QPair<QString, QString>> keys = {
        {QStringLiteral("PORTA_ETIQUETA"), s.Porta}, {QStringLiteral("IMPRESSORA_ETIQUETA"), s.Impressora},
        {QStringLiteral("QTDE_ETIQUETA"), s.Qtde},   {QStringLiteral("HOR_ETIQUETA"), s.Hor},
        {QStringLiteral("VERT_ETIQUETA"), s.Vert},   {QStringLiteral("SEM_VALOR"), s.SemValor},
    };
    auto keyLine = [&](const QString& key, const QString& value) {
        // A line end in a value would start a line of its own.
        QString v = value;
        v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return rtl::EncodeText(key + QLatin1Char('=') + v, encoding);
    };

    size_t section = lines.size();
    for (size_t i = 0; i < lines.size(); ++i)
        if (IsConfigSection(lines[i].content, kConfigSection)) {
            section = i;
            break;
        }
    if (section == lines.size()) {
        if (!lines.empty() && lines.back().end.isEmpty()) lines.back().end = eol;
        lines.push_back({"[" + kConfigSection.toLatin1() + "]", eol});
    }
    size_t end = section + 1;
    while (end < lines.size() && !IsConfigSectionLine(lines[end].content)) ++end;
    size_t insertAt = end; // after the section's last line that is not blank
    while (insertAt > section + 1 && lines[insertAt - 1].content.trimmed().isEmpty()) --insertAt;
    for (const auto& [key, value] : keys) {
        bool found = false;
        for (size_t i = section + 1; i < end; ++i)
            if (IsConfigKeyLine(lines[i].content, key)) {
                lines[i].content = keyLine(key, value);
                if (lines[i].end.isEmpty() && i + 1 < lines.size()) lines[i].end = eol;
                found = true;
                break;
            }
        if (found) continue;
        if (insertAt > 0 && lines[insertAt - 1].end.isEmpty()) lines[insertAt - 1].end = eol;
        lines.insert(lines.begin() + qsizetype(insertAt), TConfigFileLine{keyLine(key, value), eol});
        ++insertAt;
        ++end;
    }

    QByteArray out;
    for (const TConfigFileLine& l : lines) out += l.content + l.end;
    QSaveFile file(configFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(configFile));
}

std::function<void(const TShelfLabel&)>& ShelfLabelPrinter()
{
    static std::function<void(const TShelfLabel&)> printer;
    return printer;
}

void SetLabelEnvironment(std::function<TLabelEnvironment()> source) { LabelEnvironmentSource() = std::move(source); }

TLabelEnvironment CurrentLabelEnvironment()
{
    return LabelEnvironmentSource() ? LabelEnvironmentSource()() : TLabelEnvironment{};
}

QString LabelWebAddress() { return MiravSetting(QStringLiteral("EnderecoWebEtiqueta")); }

QString PrepareLabelBarcode(const QString& barcode)
{
    if (barcode.length() == 12) return QLatin1Char('0') + barcode;
    if (barcode.length() == 1 || barcode.length() == 2) return barcode.rightJustified(3, QLatin1Char('0'));
    return barcode;
}

namespace {

// One run of PrintProductLabels: the arguments, the settings and the printer.
class TLabelRun {
public:
    TLabelRun(devices::TRvdETQ& etq, const TLabelSettings& s) : etq_(etq), s_(s) {}

    QString store, name, code, barcode, unit, companyLabelName, web;
    double price = 0;
    int validityDays = 0;

    bool NoPrice() const { return s_.SemValor == QLatin1String("SIM"); }
    // Offsets are converted at each element, so a bad one fails at the first element placed.
    int H(int n) const { return rtl::StrToInt(s_.Hor) + n; }
    int V(int n) const { return rtl::StrToInt(s_.Vert) + n; }
    QString Price() const { return rtl::FormatFloat(QStringLiteral("###,###,##0.00"), price); }
    QString PlainPrice() const { return rtl::FormatFloat(QStringLiteral("########0.00"), price); }

    void Text(int font, int mh, int mv, int h, int v, const QString& text, int orientation = 0)
    {
        etq_.ImprimirTexto(orientation, font, mh, mv, v, h, text, 0, false);
    }
    void Bars(const QString& type, int wide, int narrow, int h, int v, const QString& text, int height, int show,
              int orientation = 0)
    {
        etq_.ImprimirBarras(orientation, type, wide, narrow, v, h, text, height, show);
    }
    static QString Ean13OrCode128(const QString& code)
    {
        return code.length() == 12 || code.length() == 13 ? QStringLiteral("E30") : QStringLiteral("1A");
    }

    void Bematech()
    {
        Text(2, 2, 2, H(55), V(15), name);
        Text(2, 2, 1, H(55), V(60), QStringLiteral("Mirav Rivurudi"));
        Bars(barcode.length() == 13 ? QStringLiteral("E30") : QStringLiteral("1A"), 2, 2, H(55), V(95), barcode, 90, 1);
        Text(3, 3, 2, H(355), V(110), QStringLiteral("R$"));
        if (!NoPrice()) Text(3, 4, 5, H(515), V(85), Price());
    }

    void ArgoxWithDates(bool large)
    {
        const int right = large ? 500 : 275;
        if (large) Text(2, 2, 3, H(5), V(210), name);
        else Text(1, 2, 2, H(5), V(190), name);
        Bars(barcode.length() == 13 ? QStringLiteral("F") : QStringLiteral("O"), large ? 6 : 4, large ? 3 : 2, H(5),
             V(65), barcode, 90, 1);
        Text(1, 2, 2, H(right), V(150), QStringLiteral("UNIDADES:1"));
        if (!NoPrice()) Text(1, 2, 2, H(right), V(120), QStringLiteral("R$/UN:") + Price());
        const rtl::TDateTime today = rtl::Date();
        Text(1, 2, 2, H(right), V(90), QStringLiteral("Fab.:") + rtl::DateToStr(today));
        Text(1, 2, 2, H(right), V(60), QStringLiteral("Val.:") + rtl::DateToStr(rtl::IncDay(today, validityDays)));
        if (large) Text(1, 2, 2, H(5), V(10), companyLabelName);
        else Text(2, 1, 1, H(5), V(20), store);
        if (!NoPrice()) Text(2, 2, 2, H(right), V(0), QStringLiteral("R$:") + Price());
        Text(1, 1, 2, H(large ? 950 : 680), V(0), web, 3);
    }

    void ArgoxSmall()
    {
        Text(2, 2, 2, H(5), V(190), name);
        Text(2, 2, 1, H(5), V(145), QStringLiteral("Mirav"));
        Text(2, 2, 1, H(5), V(115), QStringLiteral("Rivurudi"));
        Text(3, 3, 2, H(100), V(15), QStringLiteral("R$"));
        if (!NoPrice()) Text(3, 4, 4, H(250), V(15), Price());
    }

    void Argox()
    {
        Text(2, 2, 2, H(135), V(197), name);
        Text(2, 2, 1, H(135), V(175), StripAccents(store));
        Text(3, 1, 1, H(135), V(100), QStringLiteral("UNIDADE: ") + unit);
        Text(3, 1, 1, H(135), V(65), QStringLiteral("CODIGO"));
        Text(3, 1, 1, H(135), V(25), barcode);
        Text(2, 2, 2, H(480), V(10), QStringLiteral("R$"));
        if (!NoPrice()) Text(3, 4, 4, H(560), V(5), Price());
    }

    void ZebraMarket()
    {
        Text(3, 2, 2, H(5), V(20), name);
        Text(3, 1, 1, H(5), V(45), store);
        Bars(Ean13OrCode128(barcode), 3, 2, H(0), V(55), barcode, 23, 1);
        if (!NoPrice()) Text(5, 2, 2, H(120), V(50), PlainPrice().rightJustified(7, QLatin1Char(' ')));
        Text(4, 1, 1, H(0), V(92), web);
    }

    void ZebraSmall()
    {
        const QString p = PlainPrice();
        const QString type = Ean13OrCode128(barcode);
        Text(3, 2, 2, H(45), V(0), name.trimmed());
        Text(3, 1, 1, NoPrice() ? H(60) : H(46), V(25), companyLabelName);
        if (NoPrice()) {
            Bars(type, 4, 4, H(60), V(35), barcode, 22, 1);
            return;
        }
        const int width = p.length() < 5 ? 3 : 2;
        Bars(type, width, width, type == QLatin1String("E30") ? H(45) : H(50), V(35), barcode, 19, 1);
        if (p.length() >= 6) Text(4, 3, 3, H(155), V(32), p);
        else if (p.length() == 5) Text(5, 2, 2, H(153), V(22), p);
        else Text(5, 2, 2, H(183), V(22), p);
    }

    void ClothingTag()
    {
        constexpr int kRot = 2;
        for (int column = 0; column < 2; ++column) {
            auto at = [column](int left, int right) { return column == 0 ? left : right; };
            Text(2, 1, 1, H(at(160, 310)), V(237), web, kRot);
            Text(3, 1, 2, H(at(169, 326)), V(195), rtl::Copy(store, 1, 25), kRot);
            Text(3, 1, 1, H(at(171, 328)), V(168), QStringLiteral("COD:") + code, kRot);
            if (name.length() < 24) {
                Text(4, 1, 1, H(at(172, 328)), V(145), name, kRot);
            } else {
                Text(4, 1, 1, H(at(172, 328)), V(158), rtl::Copy(name, 1, 22), kRot);
                Text(4, 1, 1, H(at(172, 328)), V(145), rtl::Copy(name, 23, 22), kRot);
            }
            Text(3, 1, 1, H(at(170, 325)), V(24), QStringLiteral("COD:") + code, kRot);
            if (!NoPrice()) {
                Text(3, 2, 2, H(at(170, 325)), V(85), QStringLiteral("R$ ") + Price(), kRot);
                Text(1, 2, 2, H(at(170, 325)), V(13), QStringLiteral("R$ ") + Price(), kRot);
            }
            if (barcode.length() == 13) {
                Bars(QStringLiteral("E30"), 3, 3, H(at(180, 335)), V(57), barcode, 30, 2, kRot);
                Bars(QStringLiteral("E30"), 3, 3, H(at(168, 324)), V(128), barcode, 30, 1, kRot);
            } else {
                const int width = barcode.length() == 11 ? 2 : 3;
                Bars(QStringLiteral("1A"), width, width, H(at(170, 325)), V(57), barcode, 30, 2, kRot);
                Bars(QStringLiteral("1A"), width, width, H(at(160, 318)), V(128), barcode, 30, 1, kRot);
            }
        }
    }

    void ThreeAcross()
    {
        for (int c = 0; c < 3; ++c) {
            const int o = 120 * c;
            Text(3, 1, 1, H(o), V(0), rtl::Copy(store, 1, 18));
            if (name.length() <= 20) {
                Text(2, 1, 1, H(o), V(17), name.trimmed());
            } else {
                Text(2, 1, 1, H(o), V(9), rtl::Copy(name, 1, 20));
                Text(2, 1, 1, H(o), V(17), rtl::Copy(name, 21, 20).trimmed());
            }
            Text(2, 1, 1, H(o), V(26), QStringLiteral("Código:") + code);
            Bars(Ean13OrCode128(barcode), 2, 2, H(o), V(34), barcode, 12, 2);
            if (!NoPrice()) Text(2, 2, 2, H(o), V(49), QStringLiteral("R$") + Price());
        }
    }

    // The one-across layout of the model; none for a model outside the table.
    void OneAcross(const QString& model)
    {
        if (model == QLatin1String("ARGOX PEQ C/DATA")) ArgoxWithDates(false);
        else if (model == QLatin1String("ARGOX GRANDE C/DATA")) ArgoxWithDates(true);
        else if (model == QLatin1String("ARGOX ETQ PEQUENA")) ArgoxSmall();
        else if (model == QLatin1String("ARGOX")) Argox();
        else if (model == QLatin1String("ZEBRA MERCADO") || model == QLatin1String("ZEBRA ETQ GRANDE")) ZebraMarket();
        else if (model == QLatin1String("ZEBRA ETQ PEQUENA")) ZebraSmall();
        else if (model == QLatin1String("ZEBRA ETQ ROUPAS")) ClothingTag();
    }

private:
    devices::TRvdETQ& etq_;
    const TLabelSettings& s_;
};

} // namespace

void PrintProductLabels(const QString& storeName, const QString& productName, const QString& productCode,
                        const QString& barcode, const QString& unit, rtl::Currency wholesaleQuantity,
                        rtl::Currency price, rtl::Currency wholesaleUnitPrice, int validityDays, bool automatic)
{
    const TLabelEnvironment env = CurrentLabelEnvironment();
    const TLabelSettings s = ReadLabelSettings(env.ConfigFile);

    QString quantity = QStringLiteral("1");
    if (!automatic && !InputQuery(QStringLiteral("Quantidade de Etiquetas"), QStringLiteral("Qtde"), quantity)) return;
    const int count = rtl::StrToInt(quantity);
    const QString& model = s.Impressora;

    if (model == QLatin1String("CUPOM")) {
        if (!ShelfLabelPrinter()) {
            ShowMessage(QString::fromUtf8(kShelfLabelUnavailable));
            return;
        }
        TShelfLabel label;
        label.Count = count;
        label.WholesaleQuantity =
            wholesaleQuantity > rtl::Currency(1) ? int(rtl::Round(wholesaleQuantity.ToDouble())) : 0;
        label.Code = productCode;
        label.Name = productName;
        label.Price = rtl::FormatCurr(QStringLiteral("###,###,##0.00"), price);
        label.WholesalePrice = rtl::FormatCurr(QStringLiteral("###,###,##0.00"), wholesaleUnitPrice);
        ShelfLabelPrinter()(label);
        return;
    }

    if (!env.Printer) throw rtl::Exception(QStringLiteral("Impressora de etiquetas não disponível."));
    devices::TRvdETQ& etq = *env.Printer;
    const bool bematech = model == QLatin1String("BEMATECH");
    etq.DPI = bematech ? 300 : 600;
    if (model.startsWith(QLatin1String("ARGOX"))) etq.Modelo = devices::etqPPLA;
    else if (model.startsWith(QLatin1String("ZEBRA"))) etq.Modelo = devices::etqPPLB;
    else if (bematech) etq.Modelo = devices::etqEPL2;
    etq.Porta = s.Porta;
    etq.LimparMemoria = true;
    etq.Ativar();

    TLabelRun run(etq, s);
    run.store = storeName;
    run.name = productName;
    run.code = productCode;
    run.unit = unit;
    run.price = price.ToDouble();
    run.validityDays = validityDays;
    run.companyLabelName = env.CompanyLabelName;
    run.web = LabelWebAddress();
    const bool oneAcross = s.Qtde == QLatin1String("1");
    const bool prepared = bematech ? false
                          : !oneAcross
                              ? true
                              : model == QLatin1String("ZEBRA MERCADO") || model == QLatin1String("ZEBRA ETQ GRANDE") ||
                                    model == QLatin1String("ZEBRA ETQ PEQUENA");
    run.barcode = prepared ? PrepareLabelBarcode(barcode) : barcode;

    for (int i = 0; i < count; ++i) {
        etq.Ativar();
        if (bematech) {
            run.Bematech();
            etq.Imprimir(1, 600);
            etq.Desativar();
            return;
        }
        if (oneAcross) run.OneAcross(model);
        else run.ThreeAcross();
        etq.Imprimir(1, 600);
        etq.Desativar();
    }
    if (etq.Ativo()) etq.Desativar();
}

} // namespace FuncoesU
