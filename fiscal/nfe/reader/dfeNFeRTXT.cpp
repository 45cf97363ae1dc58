/*
 * Reads a "|"-separated text document into the TNFe model that the reader was built on.
 * CarregarArquivo or CarregarTexto stores the lines, and LerTxt then checks the header, picks the
 * layout of the version and hands the later lines one by one to LerRegistro. There the id at the
 * start of the line selects the branch that fills the model. Fields are found by name: the
 * record's layout line tells how many separators come before the name, and the same count picks
 * the piece of the record. The current record, its id, the layout and the last split are shared
 * state, and records that complete an item or a list entry must follow the one that opens it.
 */
#include "fiscal/nfe/reader/dfeNFeRTXT.h"

#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/core/xml/dfeLeitor.h"
#include "fiscal/nfe/codes/dfeConversaoNFe.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/reader/dfeLayoutTXT.h"
#include "fiscal/nfe/writer/dfeNFeWText.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

namespace nfe {

namespace {

// The same mark goes before layout lines and before document lines, so in both of them the id
// starts at index 1.
const QChar kInicioLinhaTxt(0x00A7); // "§": start of a rewritten line
const QChar kFimCampoTxt(0x00A8);    // "¨": end of a field name in a layout line

// Digits with at most one "." or "," followed by digits, short enough for a stack buffer; read
// as "0" + the text; nullopt for anything else.
std::optional<double> DecimalSimples(QStringView texto)
{
    char buffer[48];
    // At most 46 characters pass, which leaves room for the leading zero in the buffer. Longer
    // text is not an error: Decimal then reads it the slower way.
    if (texto.size() >= qsizetype(sizeof(buffer)) - 1) return std::nullopt;
    // The leading zero lets ",5" be read as "0.5", and empty text as 0.
    buffer[0] = '0';
    qsizetype n = 1;
    // It starts true so that a number with no separator passes. "12." sets it to false with no
    // digit to set it back, and the result is nullopt.
    bool separador = false, digitoDepois = true;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            buffer[n++] = char(u);
            digitoDepois = true;
        } else if ((u == u'.' || u == u',') && !separador) {
            buffer[n++] = '.';
            separador = true;
            digitoDepois = false;
        } else return std::nullopt;
    }
    if (!digitoDepois) return std::nullopt;
    double v = 0;
    // from_chars ignores the locale, which is why a comma was stored as "." above. The whole
    // buffer must be consumed for the value to count.
    const auto r = std::from_chars(buffer, buffer + n, v);
    if (r.ec != std::errc() || r.ptr != buffer + n) return std::nullopt;
    return v;
}

// An unknown or empty code gives the table's fallback member, as the XML reader does.

// The last entry of a collection that a record completes; a clear error when the record that
// opens it has not come yet.
template <typename C> auto& UltimoTxt(C& lista, const QString& registro, const char* anterior)
{
    // Without this check the index below would be -1 on an empty list.
    if (lista.Count() == 0)
        throw ERvdDFeException(QStringLiteral("Registro ") + registro + QStringLiteral(" sem o registro ") +
                               QLatin1String(anterior) + QStringLiteral(" antes dele"));
    return lista.Items(lista.Count() - 1);
}

// A field's position by the address of the reader's name and of its record's fields.
struct TPosicaoLembrada {
    // Name and fields are compared by address, never by text, so an entry is valid only for names
    // and layouts that stay in memory unchanged.
    const char* Nome = nullptr;
    qsizetype Tamanho = 0;
    const void* Campos = nullptr;
    int Posicao = 0;
};
// One table per thread, so no lock is needed. Each key has a single slot and a new entry simply
// replaces the old one. The empty entries hold a null name, which matches no literal.
thread_local std::array<TPosicaoLembrada, 1024> tPosicoes{};

} // namespace

TNFeRTXT::TNFeRTXT(TNFe& AOwner) : NFe(AOwner) {}

// A field's name in a layout line and the number of separators before it.
struct TNFeRTXT::TCampoLayout {
    // Kept as the layout writes it. ConteudoTag upper-cases the name it looks for but not this
    // one, so a layout name must be in upper case to be found.
    QString Nome;
    int Posicao = 0;
};

// A layout split once, so that finding a field does not scan the layout text again. It is used
// through pointers to const and does not change after construction, which lets CamposDoRegistro
// hand out addresses inside Campos.
struct TNFeRTXT::TLayoutIndexado {
    // Shares its text with the LayoutArquivoTXT it was built from; CamposDoRegistro relies on that
    // to see whether the index is still current.
    QStringList Linhas;
    std::vector<std::vector<TCampoLayout>> Campos; // by line
    QHash<QString, int> Linha;                     // by record: its first line

    explicit TLayoutIndexado(const QStringList& linhas) : Linhas(linhas), Campos(size_t(linhas.size()))
    {
        for (int l = 0; l < linhas.size(); ++l) {
            const QString& linha = linhas.at(l);
            // A record is named by the text between a "§" and the next "|".
            for (qsizetype i = linha.indexOf(kInicioLinhaTxt); i >= 0; i = linha.indexOf(kInicioLinhaTxt, i + 1)) {
                const qsizetype barra = linha.indexOf(QLatin1Char('|'), i + 1);
                // A mark with no "|" after it names no record, and no later mark on the line can
                // have one either.
                if (barra < 0) break;
                const QString registro = linha.mid(i + 1, barra - i - 1);
                // The first line wins when a record occurs twice, just as the search by text in
                // ConteudoTag stops at the first line it finds.
                if (!Linha.contains(registro)) Linha.insert(registro, l);
            }
            // Counts the separators passed so far. In "§X|AA¨..|BB¨.." AA gets 1 and BB gets 2;
            // piece 0 is the mark with the record id.
            int posicao = 0;
            for (qsizetype i = linha.indexOf(QLatin1Char('|')); i >= 0;) {
                ++posicao;
                const qsizetype proxima = linha.indexOf(QLatin1Char('|'), i + 1);
                const QStringView trecho =
                    QStringView(linha).mid(i + 1, proxima < 0 ? linha.size() - i - 1 : proxima - i - 1);
                const qsizetype fim = trecho.indexOf(kFimCampoTxt);
                // A piece without the end mark gives no field, but it has been counted, so the
                // fields after it keep their right positions.
                if (fim >= 0) Campos[size_t(l)].push_back({trecho.left(fim).toString(), posicao});
                i = proxima;
            }
        }
    }
};

// The rewritten layout lines of a version ("§" + record and fields) with their index, made once.
std::shared_ptr<const TNFeRTXT::TLayoutIndexado> TNFeRTXT::LayoutDaVersao(const QString& versao)
{
    // The order here is the order of kLayouts: the index of a version in this list picks its
    // layout.
    static const QStringList kVersoes = {QStringLiteral("1.10"), QStringLiteral("2.00"), QStringLiteral("3.10"),
                                         QStringLiteral("4.00")};
    // The four layouts are built together on the first call. Initialization of a local static is
    // done once even with several threads, and afterwards the layouts are only read and live until
    // the program ends. The positions kept in tPosicoes depend on that lifetime.
    static const std::array<std::shared_ptr<const TLayoutIndexado>, 4> kLayouts = [] {
        std::array<std::shared_ptr<const TLayoutIndexado>, 4> r;
        static const QRegularExpression kQuebra(QStringLiteral("[\r\n]+"));
        for (size_t v = 0; v < r.size(); ++v) {
            QStringList linhas = NFeTxtLayoutText(kVersoes.at(qsizetype(v))).split(kQuebra, Qt::SkipEmptyParts);
            for (QString& linha : linhas) {
                // Everything up to the first ">" is dropped. With no ">" the index is -1, so the
                // cut starts at 0 and the whole line stays.
                const int fim = int(linha.indexOf(QLatin1Char('>')));
                linha = kInicioLinhaTxt + rtl::Trim(linha.mid(fim + 1));
            }
            r[v] = std::make_shared<const TLayoutIndexado>(linhas);
        }
        return r;
    }();
    const qsizetype v = kVersoes.indexOf(versao);
    // Null for a version not in the list. LerTxt checks the version against the same four values
    // before it uses the result.
    return v < 0 ? nullptr : kLayouts[size_t(v)];
}

// Only loads the lines; LerTxt must be called next to fill the model. A file that does not exist
// gives false, while one that exists but cannot be opened raises.
bool TNFeRTXT::CarregarArquivo(const QString& CaminhoArquivo)
{
    if (!QFile::exists(CaminhoArquivo)) return false;
    QFile f(CaminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ERvdDFeException(S("Não foi possível ler o arquivo ") + CaminhoArquivo + QStringLiteral(": ") +
                               f.errorString());
    CarregarTexto(rvd::DecodeToString(f.readAll()));
    return true;
}

void TNFeRTXT::CarregarTexto(QString Texto)
{
    // A byte order mark would otherwise be the first character of the header, and the startsWith
    // tests in LerTxt would fail on it.
    if (Texto.startsWith(QChar(0xFEFF))) Texto.remove(0, 1);
    // "\r\n" must come first in the pattern, or a Windows line end would count as two breaks.
    // Blank lines in the middle are kept; LerRegistro ignores them because their id is empty.
    static const QRegularExpression kQuebra(QStringLiteral("\r\n|\r|\n"));
    ConteudoArquivo = Texto.split(kQuebra);
    // A final line break does not make a record.
    if (!ConteudoArquivo.isEmpty() && ConteudoArquivo.last().isEmpty()) ConteudoArquivo.removeLast();
}

// Returns false, with the model untouched, when the header or the version is not recognized. After
// that point a bad field or a record out of order raises, and what was read before it stays in the
// model.
bool TNFeRTXT::LerTxt()
{
    if (ConteudoArquivo.isEmpty()) return false;
    const QString& cabecalho = ConteudoArquivo.at(0);
    if (!cabecalho.startsWith(QLatin1String("NOTAFISCAL")) && !cabecalho.startsWith(QLatin1String("NOTA FISCAL")) &&
        !cabecalho.contains(QLatin1String("NOTAFISCAL|")))
        return false;
    // A header with nothing after it is no document either.
    if (ConteudoArquivo.size() < 2) return false;
    const QString& chave = ConteudoArquivo.at(1);
    // The second line has fixed places: in "A|4.00|NFe35..." the four characters from index 2 are
    // "4.00", and everything from index 7 on is the ID.
    const QString versao = chave.mid(2, 4);
    // The bars on both sides force a match of a whole version: "1.1" becomes "|1.1|", which is not
    // in the list.
    if (!QStringLiteral("|1.10|2.00|3.10|4.00|").contains(QLatin1Char('|') + versao + QLatin1Char('|'))) return false;

    FLayout = LayoutDaVersao(versao);
    // False means that the layout lives as long as the program, which allows ConteudoTag to
    // remember positions by address.
    FLayoutProprio = false;
    // The assignment shares the text instead of copying it, so CamposDoRegistro sees the same
    // address and keeps the ready index.
    LayoutArquivoTXT = FLayout->Linhas;
    // The pointer may lead into the layout of an earlier document. Null makes the next lookup find
    // the fields again.
    FCampos = nullptr;
    NFe.infNFe.ID = chave.mid(7);

    // Each record marked ("§" + line + "|") in one text of their size and read through views of
    // it: a document has hundreds. The views end with this call: the record left in Registro is
    // then made a text of its own, also when a record raises.
    qsizetype total = 0;
    // Two more per line, for the mark before it and the "|" after it. The total must match exactly
    // what the loop below writes, since the text is created uninitialized.
    for (const QString& linha : std::as_const(ConteudoArquivo)) total += linha.size() + 2;
    QString marcadas(total, Qt::Uninitialized);
    std::vector<QString> registros;
    registros.reserve(size_t(ConteudoArquivo.size()));
    QChar* p = marcadas.data();
    for (const QString& linha : std::as_const(ConteudoArquivo)) {
        QChar* inicio = p;
        *p++ = kInicioLinhaTxt;
        // An empty line may have no data to point to, and memcpy should not be given such a
        // pointer even for zero bytes.
        if (!linha.isEmpty())
            std::memcpy(static_cast<void*>(p), linha.constData(), size_t(linha.size()) * sizeof(QChar));
        p += linha.size();
        *p++ = QLatin1Char('|');
        // The view does not own its characters: it is valid only while marcadas exists and is not
        // modified. The "|" added at the end gives an id even to a line that has no separator of
        // its own.
        registros.push_back(QString::fromRawData(inicio, p - inicio));
    }
    // Declared after marcadas and registros, so it is destroyed before them, while the characters
    // that Registro points to still exist. Moving it above them would make the copy read freed
    // memory.
    struct TFimDasVistas {
        TNFeRTXT& Leitor;
        ~TFimDasVistas()
        {
            // Building from pointer and size makes a real copy; plain assignment would only share
            // the view.
            Leitor.Registro = QString(Leitor.Registro.constData(), Leitor.Registro.size());
            Leitor.FPartesDe = QString();
            Leitor.FPartes.clear();
        }
    } fim{*this};
    // The split is recognized by address and size. A new text could land at an address used
    // before, so the old split is forgotten here, before the first record.
    FPartesDe = QString();

    // Must be set before the loop, as LerRegistro chooses fields by it.
    FVersao = versao.toDouble();
    NFe.infNFe.SetVersao(FVersao);
    // Starts at the second line, since the first is the header. An id of "A" has no branch in
    // LerRegistro, so that line adds nothing there.
    for (size_t i = 1; i < registros.size(); ++i) LerRegistro(registros[i]);
    return true;
}

// Gives the number of separators up to and including the one before the name, or 0 if the name is
// not found. In "§X|AA¨..|BB¨.." the name BB is found at the second "|", so the result is 2.
int TNFeRTXT::LocalizarPosicaoTAG(const QString& TAG, const QString& Conteudo) const
{
    const int p = int(Conteudo.indexOf(QLatin1Char('|') + rtl::Trim(TAG) + kFimCampoTxt));
    if (p < 0) return 0;
    return int(Conteudo.left(p + 1).count(QLatin1Char('|')));
}

// Gives the fields of the record in FID, or null if the layout does not have it. The pointer leads
// into FLayout and is good only until the layout is replaced.
const std::vector<TNFeRTXT::TCampoLayout>* TNFeRTXT::CamposDoRegistro()
{
    // Compares address and size, not content. FLayout holds a share of the same list, so changing
    // LayoutArquivoTXT makes it move to other memory and the difference shows here.
    if (!FLayout || FLayout->Linhas.constData() != LayoutArquivoTXT.constData() ||
        FLayout->Linhas.size() != LayoutArquivoTXT.size()) {
        FLayout = std::make_shared<const TLayoutIndexado>(LayoutArquivoTXT);
        FCamposDe.clear();
        FCampos = nullptr;
        // An index made here can be freed and another one placed at the same address, so positions
        // in it must not be remembered beyond this reader.
        FLayoutProprio = true;
    }
    if (FCamposDe.constData() != FID.constData() || FCamposDe.size() != FID.size() || !FCampos) {
        // Keeping a share of the id, not just its address, stops that address from being reused
        // for another id while it is compared.
        FCamposDe = FID;
        const auto it = FLayout->Linha.constFind(FID);
        FCampos = it == FLayout->Linha.constEnd() ? nullptr : &FLayout->Campos[size_t(*it)];
    }
    return FCampos;
}

// Finds the position n of the name in the layout line and returns piece n of the current record,
// untrimmed. The view points into the record, so it must be used or copied before the next record
// is read.
template <typename Tag> QStringView TNFeRTXT::ConteudoTag(Tag TAG)
{
    // A plain ASCII name matches a field exactly as the search for "|" + name + "¨" does; any other
    // name takes that search. The reader's own names (QLatin1String) are plain literals.
    bool simples = true;
    if constexpr (!std::is_same_v<Tag, QLatin1String>) {
        for (qsizetype i = 0; i < TAG.size() && simples; ++i) {
            const char16_t c = QChar(TAG.at(i)).unicode();
            simples = c > u' ' && c < 0x7F && c != u'|';
        }
    }
    // Stays 0 when the record or the field is not in the layout. Piece 0 is the mark with the id,
    // which Valor turns into empty text.
    int n = 0;
    if (!simples) {
        const QString marca = kInicioLinhaTxt + FID + QLatin1Char('|');
        for (const QString& linha : std::as_const(LayoutArquivoTXT)) {
            if (linha.contains(marca)) {
                n = LocalizarPosicaoTAG(QString(TAG).toUpper(), linha);
                break;
            }
        }
    } else if (const std::vector<TCampoLayout>* campos = CamposDoRegistro()) {
        // The reader's names are literals: a name's text stays at its address, so its position in
        // a version's layout (which lives as long as the program) is found once per thread and kept
        // by the two addresses.
        TPosicaoLembrada* lembrada = nullptr;
        bool achada = false;
        if constexpr (std::is_same_v<Tag, QLatin1String>) {
            if (!FLayoutProprio) {
                // Mixes the two addresses only to choose a slot. Two keys may share one, which
                // costs a new search but never gives a wrong position, because the next test
                // compares name, size and fields in full.
                const auto chave = reinterpret_cast<quintptr>(TAG.data()) ^ (reinterpret_cast<quintptr>(campos) >> 4);
                lembrada = &tPosicoes[(chave ^ (chave >> 11)) % tPosicoes.size()];
                achada = lembrada->Nome == TAG.data() && lembrada->Tamanho == TAG.size() && lembrada->Campos == campos;
                if (achada) n = lembrada->Posicao;
            }
        }
        if (!achada) {
            for (const TCampoLayout& campo : *campos) {
                if (campo.Nome.size() != TAG.size()) continue;
                qsizetype i = 0;
                while (i < TAG.size()) {
                    char16_t c = QChar(TAG.at(i)).unicode();
                    // Only the wanted name is upper-cased, letter by letter, so no temporary text
                    // is needed.
                    if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
                    if (campo.Nome.at(i).unicode() != c) break;
                    ++i;
                }
                if (i == TAG.size()) {
                    n = campo.Posicao;
                    break;
                }
            }
            // A name that was not found is remembered too, with position 0, so optional fields
            // that a layout lacks are not searched for again.
            if constexpr (std::is_same_v<Tag, QLatin1String>)
                if (lembrada) *lembrada = {TAG.data(), TAG.size(), campos, n};
        }
    }
    // The record's fields are where its "|" split it.
    if (FPartesDe.constData() != Registro.constData() || FPartesDe.size() != Registro.size()) {
        FPartesDe = Registro;
        FPartes.clear();
        qsizetype inicio = 0;
        const QChar* dados = Registro.constData();
        for (qsizetype i = 0; i < Registro.size(); ++i) {
            if (dados[i] != QLatin1Char('|')) continue;
            FPartes.push_back({inicio, i - inicio});
            inicio = i + 1;
        }
        FPartes.push_back({inicio, Registro.size() - inicio});
    }
    // A record may end before the layout does. The fields it leaves out read as empty, not as an
    // error.
    if (size_t(n) >= FPartes.size()) return QStringView();
    return QStringView(FPartesDe).mid(FPartes[size_t(n)].first, FPartes[size_t(n)].second);
}

// Returns the piece as it stands: leading blanks stay, entities are not decoded, and a name that
// the layout lacks gives the mark and the record id.
QString TNFeRTXT::RetornarConteudoTag(const QString& TAG) { return ConteudoTag<const QString&>(TAG).toString(); }

QVariant TNFeRTXT::LerCampo(dfe::TdfeTipoCampo Tipo, const QString& TAG) { return Campo<const QString&>(Tipo, TAG); }

// The common base of the typed readers below. Blanks and control characters are dropped at the
// front only; those at the end remain part of the value.
template <typename Tag> QStringView TNFeRTXT::Valor(Tag TAG)
{
    QStringView texto = ConteudoTag<Tag>(TAG);
    while (!texto.isEmpty() && texto.front().unicode() <= ' ') texto = texto.mid(1);
    // Text that begins with the mark is piece 0, which means that the field is not in the layout.
    if (texto.startsWith(kInicioLinhaTxt)) return QStringView();
    return texto;
}

// Only builds the exception; the caller throws it. The message carries the name and the text that
// could not be read.
template <typename Tag> ERvdDFeException TNFeRTXT::Falha(Tag TAG, QStringView texto) const
{
    return ERvdDFeException(QStringLiteral("Erro ao ler o campo ") + TAG + QStringLiteral(". ") + kConteudoInvalido +
                            QStringLiteral(" = ") + texto.toString());
}

// The result is a copy of its own, so it can be stored in the model after the record's buffer is
// gone.
template <typename Tag> QString TNFeRTXT::Texto(Tag TAG)
{
    const QStringView texto = Valor<Tag>(TAG);
    // Only an entity or a CDATA section changes the text. A plain loop: fields are short.
    for (const QChar c : texto)
        if (c == QLatin1Char('&') || c == QLatin1Char('<')) return dfe::DecodeXmlEntities(texto.toString());
    return texto.toString();
}

// Empty or absent gives 0. "1,5" and "1.5" both give 1.5.
template <typename Tag> double TNFeRTXT::Decimal(Tag TAG)
{
    const QStringView texto = Valor<Tag>(TAG);
    if (texto.isEmpty()) return 0.0;
    // Plain digits with one separator, as the writer puts them, read in place; the result is the
    // correctly rounded value, as Qt's.
    if (const std::optional<double> v = DecimalSimples(texto)) return *v;
    // Takes what the quick reader refused, such as "12." or an exponent. The zero in front makes
    // "-5" into "0-5", which is no number, so a sign raises. "1.234,56" raises as well, since it
    // ends up with two points.
    QString d = QStringLiteral("0") + texto.toString();
    d.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = d.toDouble(&ok);
    if (!ok) throw Falha(TAG, texto);
    return v;
}

template <typename Tag> QVariant TNFeRTXT::Campo(dfe::TdfeTipoCampo Tipo, Tag TAG)
{
    // Text and decimals have readers of their own and leave here. The types handled further down
    // work on the raw piece, without decoding entities.
    switch (Tipo) {
    case dfe::tcStr: return Texto<Tag>(TAG);
    case dfe::tcDe2:
    case dfe::tcDe3:
    case dfe::tcDe4:
    case dfe::tcDe10: return Decimal<Tag>(TAG);
    default: break;
    }
    const QStringView texto = Valor<Tag>(TAG);
    auto falha = [&]() { return Falha(TAG, texto); };
    auto numero = [&](int de, int tamanho) {
        bool ok = false;
        // Text that is too short gives an empty part, and that fails the conversion, so a cut-off
        // date or time raises instead of being read in part.
        const int n = texto.mid(de, tamanho).toInt(&ok);
        if (!ok) throw falha();
        return n;
    };
    auto data = [&]() {
        rtl::TDateTime d = 0;
        // Reads by place: in "2024-05-17" the year is at 0, the month at 5 and the day at 8. The
        // characters between them are not checked. TryEncodeDate refuses dates that do not exist.
        if (!rtl::TryEncodeDate(numero(0, 4), numero(5, 2), numero(8, 2), d)) throw falha();
        return d;
    };
    // Takes the index where the hour starts. In "2024-05-17T10:30:00-03:00" the call with 11 reads
    // 10, 30 and 00, and the offset after the seconds is ignored.
    auto hora = [&](int de) {
        const int h = numero(de, 2), m = numero(de + 3, 2), s = numero(de + 6, 2);
        if (h > 23 || m > 59 || s > 59 || h < 0 || m < 0 || s < 0) throw falha();
        return rtl::EncodeTime(h, m, s, 0);
    };
    auto vazio = [&]() {
        for (const QChar c : texto)
            if (c.unicode() > ' ') return false;
        return true;
    };

    switch (Tipo) {
    case dfe::tcEsp: return texto.toString();
    case dfe::tcInt: {
        // The field's digits, any other character skipped; a value past an int fails.
        qint64 n = 0;
        // "1.058" gives 1058, and text without digits gives 0. A minus sign is skipped like any
        // other character.
        for (const QChar c : texto) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
            n = n * 10 + (c.unicode() - u'0');
            // Tested after every digit, so the 64-bit sum stops far below its own limit however
            // long the text is.
            if (n > std::numeric_limits<int>::max()) throw falha();
        }
        return int(n);
    }
    case dfe::tcDat:
        // An empty date is 0.0 and not an error, as many of the dates are optional.
        if (vazio()) return 0.0;
        return data();
    case dfe::tcDatHor:
        if (vazio()) return 0.0;
        // The whole part of the sum is the day and the fraction is the time. The time is required
        // here: a date alone raises.
        return data() + hora(11);
    case dfe::tcHor:
        if (vazio()) return 0.0;
        return hora(0);
    default: throw falha();
    }
}

// The tag must be a string literal. ConteudoTag remembers its position by address, so a buffer
// reused for another name of equal length would get the position of the first one. The same holds
// for the other short readers below.
QString TNFeRTXT::Str(const char* tag) { return Texto(QLatin1String(tag)); }

// An unknown or empty code gives the table's fallback member, as the XML reader does. A plain
// code is read where the line holds it: the table keeps no text.
template <typename E> E TNFeRTXT::Cod(E (*conversao)(bool&, const QString&), const char* tag)
{
    const QStringView texto = Valor(QLatin1String(tag));
    // Required by the signature of the tables and not looked at afterwards, so an unknown code
    // does not raise.
    bool ok = false;
    for (const QChar c : texto)
        if (c == QLatin1Char('&') || c == QLatin1Char('<')) return conversao(ok, Texto(QLatin1String(tag)));
    return conversao(ok, QString::fromRawData(texto.data(), texto.size()));
}
// No entity decoding: the raw piece, for keys and codes.
QString TNFeRTXT::Esp(const char* tag) { return Valor(QLatin1String(tag)).toString(); }
int TNFeRTXT::Int(const char* tag) { return Campo(dfe::tcInt, QLatin1String(tag)).toInt(); }
double TNFeRTXT::Dec(const char* tag) { return Decimal(QLatin1String(tag)); }
double TNFeRTXT::Dat(const char* tag) { return Campo(dfe::tcDat, QLatin1String(tag)).toDouble(); }
double TNFeRTXT::DatHor(const char* tag) { return Campo(dfe::tcDatHor, QLatin1String(tag)).toDouble(); }

// Fills the model from one record. The branches are independent tests of the id, and an id without
// a branch changes nothing. Each assignment replaces what the member held, with empty or 0 when
// the field is absent, so a repeated record overwrites single groups and adds another entry to
// lists. The layout and FVersao must be set first, as LerTxt does.
void TNFeRTXT::LerRegistro(const QString& Registro_)
{
    Registro = Registro_;
    const int barra = int(Registro.indexOf(QLatin1Char('|')));
    // An id of up to eight ASCII characters is packed as read, and its upper-cased text made once
    // per thread: a document has hundreds of records of a few dozen kinds (a file's unknown ids
    // past a few hundred are made each time, so no file grows the table).
    thread_local QHash<std::uint64_t, QString> tIds;
    std::uint64_t codigo = 0;
    // The first "|" at index 2 to 9 means an id of one to eight characters, which fits the eight
    // bytes of the code.
    bool codificado = barra > 1 && barra <= 9;
    for (int i = 1; codificado && i < barra; ++i) {
        char16_t u = Registro.at(i).unicode();
        if (u >= u'a' && u <= u'z') u = char16_t(u - u'a' + u'A');
        // A zero character is refused because it would pack to the same code as the id without it.
        // Beyond ASCII a character might not fit its byte.
        codificado = u != 0 && u < 0x80;
        // The first character goes to the lowest byte: "I18" gives 0x49, 0x31 and 0x38 from low to
        // high, that is 0x383149.
        codigo |= std::uint64_t(u) << (8 * (i - 1));
    }
    auto it = codificado ? tIds.constFind(codigo) : tIds.constEnd();
    if (codificado && it == tIds.constEnd() && tIds.size() < 512)
        it = tIds.insert(codigo, Registro.mid(1, barra - 1).toUpper());
    if (it != tIds.constEnd()) {
        // Records of one kind share the text held in the table, so its address stays the same from
        // one to the next and CamposDoRegistro can keep the fields it already found.
        FID = *it;
        FIDCodigo = codigo;
    } else {
        // The path for long or non-ASCII ids and for a full table. With no "|" the length -1 takes
        // all the rest as the id.
        FID = Registro.mid(1, barra < 0 ? -1 : barra - 1).toUpper();
        FIDCodigo = TIdRegistro::Codificar(FID);
    }
    // A blank line arrives as "§|" and ends here.
    if (FID.isEmpty()) return;

    const double V = FVersao;
    // The version comes from text as a double, so the comparisons allow a small margin instead of
    // testing for equality.
    const bool v4 = V >= 4.00 - 1e-9;
    const bool v310mais = V >= 3.10 - 1e-9;
    const bool v310menos = V <= 3.10 + 1e-9;
    auto R = [this](std::initializer_list<TIdRegistro> nomes) { return Registros(nomes); };
    // The branches for product and tax data work on the last item, so an "H" record must come
    // first; without one this raises.
    auto item = [this]() -> TDetCollectionItem& { return UltimoTxt(NFe.Det, FID, "H"); };

    TIde& ide = NFe.Ide;
    if (R({"B"})) {
        ide.cUF = Int("cUF");
        ide.cNF = Int("cNF");
        ide.natOp = Str("natOp");
        // Before 4.00 this indicator belongs to the document. From 4.00 it is read with each
        // payment, in YA.
        if (V < 4.00 - 1e-9) ide.indPag = Cod(dfe::CodeToPaymentIndicator, "indPag");
        ide.modelo = Int("mod");
        ide.serie = Int("serie");
        ide.nNF = Int("nNF");
        // Before 3.10 the date and the time of departure are separate fields. From 3.10 a single
        // field holds both, so hSaiEnt is not set in that case.
        if (V < 3.10 - 1e-9) {
            ide.dEmi = Dat("dEmi");
            ide.dSaiEnt = Dat("dSaiEnt");
            ide.hSaiEnt = LerCampo(dfe::tcHor, QStringLiteral("hSaiEnt")).toDouble();
        } else {
            ide.dEmi = DatHor("dhEmi");
            ide.dSaiEnt = DatHor("dhSaiEnt");
        }
        ide.tpNF = Cod(dfe::CodeToOperationType, "tpNF");
        ide.idDest = Cod(dfe::CodeToDestination, "idDest");
        ide.cMunFG = Int("cMunFG");
        ide.tpImp = Cod(dfe::CodeToDanfePrintFormat, "tpImp");
        ide.tpEmis = Cod(dfe::CodeToEmissionType, "tpEmis");
        ide.cDV = Int("cDV");
        ide.tpAmb = Cod(dfe::CodeToEnvironment, "tpAmb");
        ide.finNFe = Cod(CodeToNFePurpose, "finNFe");
        ide.indFinal = Cod(dfe::CodeToFinalConsumer, "indFinal");
        ide.indPres = Cod(dfe::CodeToBuyerPresence, "indPres");
        if (V >= 4.00 - 1e-9) ide.indIntermed = Cod(CodeToIntermediaryIndicator, "indIntermed");
        ide.procEmi = Cod(dfe::CodeToEmissionProcess, "procEmi");
        ide.verProc = Str("verProc");
        ide.dhCont = DatHor("dhCont");
        ide.xJust = Str("xJust");
    }
    // Where a branch lists several ids, they carry the same data and are read alike. Each of these
    // reference records adds one entry to NFref.
    if (R({"B13", "BA02"})) ide.NFref.New().refNFe = Esp("refNFe");
    if (R({"B14", "BA03"})) {
        TRefNF& r = ide.NFref.New().RefNF;
        r.cUF = Int("cUF");
        r.AAMM = Esp("AAMM");
        r.CNPJ = Esp("CNPJ");
        r.modelo = Int("mod");
        r.serie = Int("serie");
        r.nNF = Int("nNF");
    }
    if (R({"B20A", "BA10"})) {
        TNFrefCollectionItem& e = ide.NFref.New();
        TRefNFP& r = e.RefNFP;
        r.cUF = Int("cUF");
        r.AAMM = Esp("AAMM");
        r.IE = Str("IE");
        r.modelo = Str("mod");
        r.serie = Int("serie");
        r.nNF = Int("nNF");
        if (v310mais) e.refCTe = Esp("refCTe");
    }
    // Completes the entry added last, so it must directly follow its B20A or BA10. With no entry
    // at all it is skipped without an error, unlike the records that go through UltimoTxt.
    if (R({"B20D", "BA13"}) && ide.NFref.Count() > 0)
        ide.NFref.Items(ide.NFref.Count() - 1).RefNFP.CNPJCPF = Esp("CNPJ");
    if (R({"B20E", "BA14"}) && ide.NFref.Count() > 0)
        ide.NFref.Items(ide.NFref.Count() - 1).RefNFP.CNPJCPF = Esp("CPF");
    if (R({"B20I"})) ide.NFref.New().refCTe = Esp("refCTe");
    if (R({"B20J", "BA20"})) {
        TRefECF& r = ide.NFref.New().RefECF;
        r.modelo = Cod(dfe::CodeToRefEcfModel, "mod");
        r.nECF = Str("nECF");
        r.nCOO = Str("nCOO");
    }

    TEmit& emitente = NFe.Emit;
    if (R({"C"})) {
        emitente.xNome = Str("xNome");
        emitente.xFant = Str("xFant");
        emitente.IE = Str("IE");
        emitente.IEST = Str("IEST");
        emitente.IM = Str("IM");
        emitente.CNAE = Str("CNAE");
        emitente.CRT = Cod(dfe::CodeToTaxRegime, "CRT");
        // Cleared so that a number already in the model does not block C02 and C02A, which write
        // only when it is empty. Of those two, the first with a value wins.
        emitente.CNPJCPF.clear();
    }
    if (R({"C02"}) && emitente.CNPJCPF.isEmpty()) emitente.CNPJCPF = Str("CNPJ");
    if (R({"C02A"}) && emitente.CNPJCPF.isEmpty()) emitente.CNPJCPF = Str("CPF");

    auto endereco = [this](TEndereco& e) {
        e.xLgr = Str("xLgr");
        e.nro = Str("nro");
        e.xCpl = Str("xCpl");
        e.xBairro = Str("xBairro");
        e.cMun = Int("cMun");
        e.xMun = Str("xMun");
        e.UF = Str("UF");
        e.CEP = Int("CEP");
        e.cPais = Int("cPais");
        e.xPais = Str("xPais");
        e.fone = Str("fone");
        // No country code means Brazil. The name is replaced together with the code, even if the
        // record had one, so that the two agree.
        if (e.cPais == 0) {
            e.cPais = 1058;
            e.xPais = QStringLiteral("BRASIL");
        }
    };
    if (R({"C05"})) endereco(emitente.EnderEmit);

    if (R({"D"})) {
        TAvulsa& a = NFe.Avulsa;
        a.CNPJ = Str("CNPJ");
        a.xOrgao = Str("xOrgao");
        a.matr = Str("matr");
        a.xAgente = Str("xAgente");
        a.fone = Str("fone");
        a.UF = Str("UF");
        a.nDAR = Str("nDAR");
        a.dEmi = Dat("dEmi");
        a.vDAR = Dec("vDAR");
        a.repEmi = Str("repEmi");
        a.dPag = Dat("dPag");
    }

    TDest& dest = NFe.Dest;
    if (R({"E"})) {
        dest.xNome = Str("xNome");
        dest.indIEDest = Cod(dfe::CodeToRecipientIeIndicator, "indIEDest");
        dest.IE = Str("IE");
        dest.ISUF = Str("ISUF");
        dest.IM = Str("IM");
        dest.Email = Str("email");
    }
    // No test for empty here: of E02 and E03 the later record wins.
    if (R({"E02"})) dest.CNPJCPF = Str("CNPJ");
    if (R({"E03"})) dest.CNPJCPF = Str("CPF");
    if (R({"E03A"})) dest.idEstrangeiro = Str("idEstrangeiro");
    if (R({"E05"})) endereco(dest.EnderDest);

    // Used for both the pickup and the delivery place. Unlike endereco it sets no default country,
    // so an absent code stays 0.
    auto local = [this](TLocal& l) {
        l.xLgr = Str("xLgr");
        l.nro = Str("nro");
        l.xCpl = Str("xCpl");
        l.xBairro = Str("xBairro");
        l.cMun = Int("cMun");
        l.xMun = Str("xMun");
        l.UF = Str("UF");
        l.CEP = Int("CEP");
        l.cPais = Int("cPais");
        l.xPais = Str("xPais");
        l.fone = Str("fone");
        l.Email = Str("email");
        l.IE = Str("IE");
    };
    if (R({"F"})) local(NFe.Retirada);
    if (R({"G"})) local(NFe.Entrega);
    if (R({"F02"})) NFe.Retirada.CNPJCPF = Str("CNPJ");
    if (R({"F02A"})) NFe.Retirada.CNPJCPF = Str("CPF");
    if (R({"G02"})) NFe.Entrega.CNPJCPF = Str("CNPJ");
    if (R({"G02A"})) NFe.Entrega.CNPJCPF = Str("CPF");
    if (R({"F02B"})) NFe.Retirada.xNome = Str("xNome");
    if (R({"G02B"})) NFe.Entrega.xNome = Str("xNome");
    // Each of these records adds an entry of its own, whichever of the two numbers it brings.
    if (R({"GA02"})) NFe.autXML.New().CNPJCPF = Str("CNPJ");
    if (R({"GA03"})) NFe.autXML.New().CNPJCPF = Str("CPF");

    if (R({"H"})) {
        TDetCollectionItem& d = NFe.Det.New();
        // The number comes from the count after New, so the first item gets 1. A number written in
        // the record is not used.
        d.Prod.nItem = NFe.Det.Count();
        d.infAdProd = Str("infAdProd");
    }
    if (R({"I"})) {
        TProd& p = item().Prod;
        p.cProd = Str("cProd");
        p.cEAN = Str("cEAN");
        p.xProd = Str("xProd");
        p.NCM = Str("NCM");
        if (v4) {
            p.CEST = Str("CEST");
            p.indEscala = Cod(CodeToScaleIndicator, "indEscala");
            p.CNPJFab = Str("CNPJFab");
            p.cBenef = Str("cBenef");
        }
        p.EXTIPI = Str("EXTIPI");
        p.CFOP = Esp("CFOP");
        p.uCom = Str("uCom");
        p.qCom = Dec("qCom");
        p.vUnCom = Dec("vUnCom");
        p.vProd = Dec("vProd");
        p.cEANTrib = Str("cEANTrib");
        p.uTrib = Str("uTrib");
        p.qTrib = Dec("qTrib");
        p.vUnTrib = Dec("vUnTrib");
        p.vFrete = Dec("vFrete");
        p.vSeg = Dec("vSeg");
        p.vDesc = Dec("vDesc");
        p.vOutro = Dec("vOutro");
        p.IndTot = Cod(dfe::CodeToTotalIndicator, "indTot");
        p.xPed = Str("xPed");
        p.nItemPed = Str("nItemPed");
        p.nFCI = Str("nFCI");
    }
    if (R({"I05A"})) item().Prod.NVE.New().NVE = Str("NVE");
    if (R({"I05C"})) {
        TProd& p = item().Prod;
        // CEST is also read from "I" from 4.00 on. The later of the two records decides the value.
        p.CEST = Str("CEST");
        if (v4) {
            p.indEscala = Cod(CodeToScaleIndicator, "indEscala");
            p.CNPJFab = Str("CNPJFab");
        }
    }
    if (R({"I18"})) {
        TDICollectionItem& di = item().Prod.DI.New();
        di.nDi = Str("nDI");
        di.dDi = Dat("dDI");
        di.xLocDesemb = Str("xLocDesemb");
        di.UFDesemb = Str("UFDesemb");
        di.dDesemb = Dat("dDesemb");
        di.tpViaTransp = Cod(dfe::CodeToImportTransportWay, "tpViaTransp");
        if (v310mais) {
            di.vAFRMM = Dec("vAFRMM");
            di.tpIntermedio = Cod(dfe::CodeToImportIntermediation, "tpIntermedio");
            di.CNPJ = Str("CNPJ");
            di.UFTerceiro = Str("UFTerceiro");
        }
        di.cExportador = Str("cExportador");
    }
    if (R({"I25"})) {
        // Attached to the last import declaration of the last item, so it needs both an "H" and an
        // I18 before it.
        TAdiCollectionItem& a = UltimoTxt(item().Prod.DI, FID, "I18").adi.New();
        a.nAdicao = Int("nAdicao");
        a.nSeqAdi = Int("nSeqAdic");
        a.cFabricante = Str("cFabricante");
        a.vDescDI = Dec("vDescDI");
        a.nDraw = Str("nDraw");
    }
    if (R({"I50"})) item().Prod.detExport.New().nDraw = Str("nDraw");
    if (R({"I52"})) {
        // Completes the entry that I50 opened, so that one I50 followed by one I52 gives a single
        // entry holding both parts.
        TdetExportCollectionItem& e = UltimoTxt(item().Prod.detExport, FID, "I50");
        e.nRE = Str("nRE");
        e.chNFe = Str("chNFe");
        e.qExport = Dec("qExport");
    }
    if (R({"I80"})) {
        TRastroCollectionItem& r = item().Prod.rastro.New();
        r.nLote = Str("nLote");
        r.qLote = Dec("qLote");
        r.dFab = Dat("dFab");
        r.dVal = Dat("dVal");
        r.cAgreg = Str("cAgreg");
    }
    if (R({"J", "JA"})) {
        TveicProd& v = item().Prod.veicProd;
        v.tpOP = Cod(CodeToVehicleOperation, "tpOp");
        v.chassi = Str("chassi");
        v.cCor = Str("cCor");
        v.xCor = Str("xCor");
        v.pot = Str("pot");
        v.Cilin = Str("Cilin");
        v.pesoL = Str("pesoL");
        v.pesoB = Str("pesoB");
        v.nSerie = Str("nSerie");
        v.tpComb = Str("tpComb");
        v.nMotor = Str("nMotor");
        v.CMT = Str("CMT");
        v.dist = Str("dist");
        v.anoMod = Int("anoMod");
        v.anoFab = Int("anoFab");
        v.tpPint = Str("tpPint");
        v.tpVeic = Int("tpVeic");
        v.espVeic = Int("espVeic");
        v.VIN = Str("VIN");
        v.condVeic = Cod(CodeToVehicleCondition, "condVeic");
        v.cMod = Str("cMod");
        v.cCorDENATRAN = Str("cCorDENATRAN");
        v.lota = Int("lota");
        v.tpRest = Int("tpRest");
    }
    if (R({"K"})) {
        TmedCollectionItem& m = item().Prod.med.New();
        // Before 4.00 the lot, its quantity and its dates come in this record. From 4.00 they are
        // not read here; I80 has its own list for them.
        if (v4) {
            m.cProdANVISA = Str("cProdANVISA");
            m.xMotivoIsencao = Str("xMotivoIsencao");
        } else {
            m.nLote = Str("nLote");
            m.qLote = Dec("qLote");
            m.dFab = Dat("dFab");
            m.dVal = Dat("dVal");
        }
        m.vPMC = Dec("vPMC");
    }
    if (R({"L"})) {
        TarmaCollectionItem& a = item().Prod.arma.New();
        a.tpArma = Cod(CodeToWeaponType, "tpArma");
        // Serial numbers are text: "AB0012" must not become "12".
        a.nSerie = Str("nSerie");
        a.nCano = Str("nCano");
        a.descr = Str("descr");
    }
    if (R({"L01", "LA"})) {
        TComb& c = item().Prod.comb;
        c.cProdANP = Int("cProdANP");
        if (v4) {
            c.descANP = Str("descANP");
            c.pGLP = Dec("pGLP");
            c.pGNn = Dec("pGNn");
            c.pGNi = Dec("pGNi");
            c.vPart = Dec("vPart");
        } else c.pMixGN = Dec("pMixGN");
        c.CODIF = Esp("CODIF");
        c.qTemp = Dec("qTemp");
        // Upper and lower case do not matter in a tag, so this one and the "UFcons" read for L117
        // look for the same layout name.
        c.UFcons = Str("UFCons");
    }
    if (R({"L105", "LA07"})) {
        TCIDE& c = item().Prod.comb.CIDE;
        c.qBCProd = Dec("qBCProd");
        c.vAliqProd = Dec("vAliqProd");
        c.vCIDE = Dec("vCIDE");
    }
    if (R({"LA1", "LA11"})) {
        Tencerrante& e = item().Prod.comb.encerrante;
        e.nBico = Int("nBico");
        e.nBomba = Int("nBomba");
        e.nTanque = Int("nTanque");
        e.vEncIni = Dec("vEncIni");
        e.vEncFin = Dec("vEncFin");
    }
    if (R({"LB"})) item().Prod.nRECOPI = Str("nRECOPI");
    if (R({"L109"})) {
        TICMSComb& c = item().Prod.comb.ICMS;
        c.vBCICMS = Dec("vBCICMS");
        c.vICMS = Dec("vICMS");
        c.vBCICMSST = Dec("vBCICMSST");
        c.vICMSST = Dec("vICMSST");
    }
    if (R({"L114"})) {
        TICMSInter& c = item().Prod.comb.ICMSInter;
        c.vBCICMSSTDest = Dec("vBCICMSSTDest");
        c.vICMSSTDest = Dec("vICMSSTDest");
    }
    if (R({"L117"})) {
        TICMSCons& c = item().Prod.comb.ICMSCons;
        c.vBCICMSSTCons = Dec("vBCICMSSTCons");
        c.vICMSSTCons = Dec("vICMSSTCons");
        c.UFcons = Str("UFcons");
    }

    if (R({"M"})) item().Imposto.vTotTrib = Dec("vTotTrib");
    // All these variants fill the same group with the same list of reads. A field that a variant's
    // layout does not have reads as 0, empty or the fallback member, so the list needs no test per
    // variant.
    if (R({"N02", "N03", "N04", "N05", "N06", "N07", "N08", "N09", "N10", "N10A", "N10B", "N10C", "N10D", "N10E",
           "N10F", "N10G", "N10H"})) {
        TICMS& c = item().Imposto.ICMS;
        c.orig = Cod(dfe::CodeToGoodsOrigin, "orig");
        c.CST = Cod(dfe::CodeToIcmsCst, "CST");
        // N10A and N10B use the same CST digits as the ordinary variants, and only the record id
        // tells them apart. CST 10 in N10A becomes cstPart10, and CST 60 in N10B becomes cstRep60.
        // This has to follow the reading of CST.
        if (FID == QLatin1String("N10A")) {
            if (c.CST == dfe::cst10) c.CST = dfe::cstPart10;
            if (c.CST == dfe::cst90) c.CST = dfe::cstPart90;
        } else if (FID == QLatin1String("N10B")) {
            if (c.CST == dfe::cst41) c.CST = dfe::cstRep41;
            if (c.CST == dfe::cst60) c.CST = dfe::cstRep60;
        }
        c.CSOSN = Cod(dfe::CodeToCsosn, "CSOSN");
        c.modBC = Cod(dfe::CodeToIcmsBaseMode, "modBC");
        // Reads into a Currency member by reference, which keeps each line of the list below to a
        // member and its tag.
        auto dec = [this](Currency& membro, const char* tag) { membro = Dec(tag); };
        dec(c.pRedBC, "pRedBC");
        dec(c.vBC, "vBC");
        dec(c.pICMS, "pICMS");
        dec(c.vICMSOp, "vICMSOp");
        dec(c.pDif, "pDif");
        dec(c.vICMSDif, "vICMSDif");
        dec(c.vICMS, "vICMS");
        c.modBCST = Cod(dfe::CodeToIcmsStBaseMode, "modBCST");
        dec(c.pMVAST, "pMVAST");
        dec(c.pRedBCST, "pRedBCST");
        dec(c.vBCST, "vBCST");
        dec(c.pICMSST, "pICMSST");
        dec(c.vICMSST, "vICMSST");
        c.UFST = Str("UFST");
        dec(c.pBCOp, "pBCOp");
        dec(c.vBCSTRet, "vBCSTRet");
        dec(c.vICMSSTRet, "vICMSSTRet");
        c.motDesICMS = Cod(dfe::CodeToIcmsReliefReason, "motDesICMS");
        dec(c.pCredSN, "pCredSN");
        dec(c.vCredICMSSN, "vCredICMSSN");
        dec(c.vBCSTDest, "vBCSTDest");
        dec(c.vICMSSTDest, "vICMSSTDest");
        dec(c.vICMSDeson, "vICMSDeson");
        if (v4) {
            dec(c.pFCP, "pFCP");
            dec(c.vFCP, "vFCP");
            dec(c.vBCFCP, "vBCFCP");
            dec(c.vBCFCPST, "vBCFCPST");
            dec(c.pFCPST, "pFCPST");
            dec(c.vFCPST, "vFCPST");
            dec(c.pST, "pST");
            dec(c.vICMSSubstituto, "vICMSSubstituto");
            dec(c.vBCFCPSTRet, "vBCFCPSTRet");
            dec(c.pFCPSTRet, "pFCPSTRet");
            dec(c.vFCPSTRet, "vFCPSTRet");
            dec(c.pRedBCEfet, "pRedBCEfet");
            dec(c.vBCEfet, "vBCEfet");
            dec(c.pICMSEfet, "pICMSEfet");
            dec(c.vICMSEfet, "vICMSEfet");
        }
    }
    if (R({"NA"})) {
        TICMSUFDest& d = item().Imposto.ICMSUFDest;
        d.vBCUFDest = Dec("vBCUFDest");
        if (v4) d.vBCFCPUFDest = Dec("vBCFCPUFDest");
        d.pFCPUFDest = Dec("pFCPUFDest");
        d.vFCPUFDest = Dec("vFCPUFDest");
        d.pICMSUFDest = Dec("pICMSUFDest");
        d.pICMSInter = Dec("pICMSInter");
        d.pICMSInterPart = Dec("pICMSInterPart");
        d.vICMSUFDest = Dec("vICMSUFDest");
        d.vICMSUFRemet = Dec("vICMSUFRemet");
    }
    if (R({"O"})) {
        TIPI& ipi = item().Imposto.IPI;
        // Read up to 3.10 only; from 4.00 the member keeps the value it had.
        if (v310menos) ipi.clEnq = Str("clEnq");
        ipi.CNPJProd = Str("CNPJProd");
        ipi.cSelo = Str("cSelo");
        ipi.qSelo = Int("qSelo");
        ipi.cEnq = Str("cEnq");
    }
    if (R({"O07"})) {
        TIPI& ipi = item().Imposto.IPI;
        ipi.CST = Cod(dfe::CodeToIpiCst, "CST");
        ipi.vIPI = Dec("vIPI");
    }
    // Carries only the CST, so the base, rate and value are left as they are.
    if (R({"O08"})) item().Imposto.IPI.CST = Cod(dfe::CodeToIpiCst, "CST");
    if (R({"O10", "O11"})) {
        TIPI& ipi = item().Imposto.IPI;
        if (FID == QLatin1String("O10")) {
            ipi.vBC = Dec("vBC");
            ipi.pIPI = Dec("pIPI");
        } else {
            ipi.qUnid = Dec("qUnid");
            ipi.vUnid = Dec("vUnid");
        }
        // The value normally comes with O07; an empty one here keeps it.
        const double vIPI = Dec("vIPI");
        // With 12.50 from O07, an empty field here leaves 12.50, while 10.00 here replaces it. The
        // test for 0 works because Dec gives 0 for empty text.
        if (vIPI != 0) ipi.vIPI = vIPI;
    }
    if (R({"P"})) {
        TII& ii = item().Imposto.II;
        ii.vBc = Dec("vBC");
        ii.vDespAdu = Dec("vDespAdu");
        ii.vII = Dec("vII");
        ii.vIOF = Dec("vIOF");
    }

    if (R({"Q02", "Q03", "Q04", "Q05"})) {
        TPIS& p = item().Imposto.PIS;
        p.CST = Cod(dfe::CodeToPisCst, "CST");
        // Q02 brings base and rate, Q03 quantity and value per unit. Q05 brings only the CST and
        // the tax value, and its base comes in a Q07 or Q10 after it.
        if (FID == QLatin1String("Q02")) {
            p.vBC = Dec("vBC");
            p.pPIS = Dec("pPIS");
        } else if (FID == QLatin1String("Q03")) {
            p.qBCProd = Dec("qBCProd");
            p.vAliqProd = Dec("vAliqProd");
        }
        // Q04 has no value to read, so vPIS keeps what it had instead of being set to 0.
        if (FID != QLatin1String("Q04")) p.vPIS = Dec("vPIS");
    }
    if (R({"Q07"})) {
        // vPIS comes from the Q05 record before it.
        TPIS& p = item().Imposto.PIS;
        p.vBC = Dec("vBC");
        p.pPIS = Dec("pPIS");
    }
    if (R({"Q10"})) {
        TPIS& p = item().Imposto.PIS;
        p.qBCProd = Dec("qBCProd");
        p.vAliqProd = Dec("vAliqProd");
    }
    // The value comes here, and the base follows in R02 by rate or in R04 by quantity. Neither of
    // those touches vPIS, so the order among them does not matter.
    if (R({"R"})) item().Imposto.PISST.vPIS = Dec("vPIS");
    if (R({"R02"})) {
        TPISST& p = item().Imposto.PISST;
        p.vBc = Dec("vBC");
        p.pPis = Dec("pPIS");
    }
    if (R({"R04"})) {
        TPISST& p = item().Imposto.PISST;
        p.qBCProd = Dec("qBCProd");
        p.vAliqProd = Dec("vAliqProd");
    }

    // Same scheme as for PIS: S02 and S03 are complete, S04 has only the CST, and S05 has the
    // value while S07 or S09 brings its base.
    if (R({"S02", "S03", "S04", "S05"})) {
        TCOFINS& c = item().Imposto.COFINS;
        c.CST = Cod(dfe::CodeToCofinsCst, "CST");
        if (FID == QLatin1String("S02")) {
            c.vBC = Dec("vBC");
            c.pCOFINS = Dec("pCOFINS");
        } else if (FID == QLatin1String("S03")) {
            c.qBCProd = Dec("qBCProd");
            c.vAliqProd = Dec("vAliqProd");
        }
        if (FID != QLatin1String("S04")) c.vCOFINS = Dec("vCOFINS");
    }
    if (R({"S07"})) {
        TCOFINS& c = item().Imposto.COFINS;
        c.vBC = Dec("vBC");
        c.pCOFINS = Dec("pCOFINS");
    }
    if (R({"S09"})) {
        TCOFINS& c = item().Imposto.COFINS;
        c.qBCProd = Dec("qBCProd");
        c.vAliqProd = Dec("vAliqProd");
    }
    if (R({"T"})) item().Imposto.COFINSST.vCOFINS = Dec("vCOFINS");
    if (R({"T02"})) {
        TCOFINSST& c = item().Imposto.COFINSST;
        c.vBC = Dec("vBC");
        c.pCOFINS = Dec("pCOFINS");
    }
    if (R({"T04"})) {
        TCOFINSST& c = item().Imposto.COFINSST;
        c.qBCProd = Dec("qBCProd");
        c.vAliqProd = Dec("vAliqProd");
    }
    if (R({"U"})) {
        TISSQN& s = item().Imposto.ISSQN;
        s.vBC = Dec("vBC");
        s.vAliq = Dec("vAliq");
        s.vISSQN = Dec("vISSQN");
        s.cMunFG = Int("cMunFG");
        s.cListServ = Str("cListServ");
        s.vDeducao = Dec("vDeducao");
        s.vOutro = Dec("vOutro");
        s.vDescIncond = Dec("vDescIncond");
        s.vDescCond = Dec("vDescCond");
        s.vISSRet = Dec("vISSRet");
        s.indISS = Cod(dfe::CodeToIssEnforceability, "indISS");
        s.cServico = Str("cServico");
        s.cMun = Int("cMun");
        s.cPais = Int("cPais");
        s.nProcesso = Str("nProcesso");
        s.indIncentivo = Cod(dfe::CodeToTaxIncentive, "indIncentivo");
        s.cSitTrib = Cod(dfe::CodeToIssTaxSituation, "cSitTrib");
    }
    // These two values belong to the item itself, not to its Imposto group.
    if (R({"UA"})) {
        TDetCollectionItem& d = item();
        d.pDevol = Dec("pDevol");
        d.vIPIDevol = Dec("vIPIDevol");
    }

    TICMSTot& tot = NFe.Total.ICMSTot;
    if (R({"W02"})) {
        auto dec = [this](Currency& membro, const char* tag) { membro = Dec(tag); };
        dec(tot.vBC, "vBC");
        dec(tot.vICMS, "vICMS");
        dec(tot.vICMSDeson, "vICMSDeson");
        dec(tot.vFCP, "vFCP");
        dec(tot.vFCPUFDest, "vFCPUFDest");
        dec(tot.vICMSUFDest, "vICMSUFDest");
        dec(tot.vICMSUFRemet, "vICMSUFRemet");
        dec(tot.vBCST, "vBCST");
        dec(tot.vST, "vST");
        dec(tot.vFCPST, "vFCPST");
        dec(tot.vFCPSTRet, "vFCPSTRet");
        dec(tot.vProd, "vProd");
        dec(tot.vFrete, "vFrete");
        dec(tot.vSeg, "vSeg");
        dec(tot.vDesc, "vDesc");
        dec(tot.vII, "vII");
        dec(tot.vIPI, "vIPI");
        dec(tot.vIPIDevol, "vIPIDevol");
        dec(tot.vPIS, "vPIS");
        dec(tot.vCOFINS, "vCOFINS");
        dec(tot.vOutro, "vOutro");
        dec(tot.vNF, "vNF");
        dec(tot.vTotTrib, "vTotTrib");
    }
    // W02 writes these three totals as well, so the values of W04C, W04E and W04G last only if the
    // records come after it.
    if (R({"W04C"})) tot.vFCPUFDest = Dec("vFCPUFDest");
    if (R({"W04E"})) tot.vICMSUFDest = Dec("vICMSUFDest");
    if (R({"W04G"})) tot.vICMSUFRemet = Dec("vICMSUFRemet");
    if (R({"W17"})) {
        TISSQNtot& t = NFe.Total.ISSQNtot;
        t.vServ = Dec("vServ");
        t.vBC = Dec("vBC");
        t.vISS = Dec("vISS");
        t.vPIS = Dec("vPIS");
        t.vCOFINS = Dec("vCOFINS");
        t.dCompet = Dat("dCompet");
        t.vDeducao = Dec("vDeducao");
        t.vOutro = Dec("vOutro");
        t.vDescIncond = Dec("vDescIncond");
        t.vDescCond = Dec("vDescCond");
        t.vISSRet = Dec("vISSRet");
        t.cRegTrib = Cod(dfe::CodeToIssSpecialRegime, "cRegTrib");
    }
    if (R({"W23"})) {
        TretTrib& r = NFe.Total.retTrib;
        r.vRetPIS = Dec("vRetPIS");
        r.vRetCOFINS = Dec("vRetCOFINS");
        r.vRetCSLL = Dec("vRetCSLL");
        r.vBCIRRF = Dec("vBCIRRF");
        r.vIRRF = Dec("vIRRF");
        r.vBCRetPrev = Dec("vBCRetPrev");
        r.vRetPrev = Dec("vRetPrev");
    }

    TTransp& tr = NFe.Transp;
    if (R({"X"})) tr.modFrete = Cod(CodeToFreightMode, "modFrete");
    if (R({"X03"})) {
        tr.Transporta.xNome = Str("xNome");
        tr.Transporta.IE = Str("IE");
        tr.Transporta.xEnder = Str("xEnder");
        tr.Transporta.xMun = Str("xMun");
        tr.Transporta.UF = Str("UF");
    }
    if (R({"X04"})) tr.Transporta.CNPJCPF = Str("CNPJ");
    if (R({"X05"})) tr.Transporta.CNPJCPF = Str("CPF");
    if (R({"X11"})) {
        TretTransp& r = tr.retTransp;
        r.vServ = Dec("vServ");
        r.vBCRet = Dec("vBCRet");
        r.pICMSRet = Dec("pICMSRet");
        r.vICMSRet = Dec("vICMSRet");
        r.CFOP = Esp("CFOP");
        const QString cMunFG = Str("cMunFG");
        // Empty is handled first, so StrToInt gets only text with something in it. It is given the
        // text whole, where Int would skip any character that is not a digit.
        r.cMunFG = cMunFG.isEmpty() ? 0 : rtl::StrToInt(cMunFG);
    }
    if (R({"X18"})) {
        tr.veicTransp.placa = Str("placa");
        tr.veicTransp.UF = Str("UF");
        tr.veicTransp.RNTC = Str("RNTC");
    }
    if (R({"X22"})) {
        TreboqueCollectionItem& r = tr.Reboque.New();
        r.placa = Str("placa");
        r.UF = Str("UF");
        r.RNTC = Str("RNTC");
        // Wagon and barge are members of the transport, not of the trailer entry, so with several
        // X22 records the last one decides both.
        tr.vagao = Str("vagao");
        tr.balsa = Str("balsa");
    }
    if (R({"X26"})) {
        TVolCollectionItem& v = tr.Vol.New();
        v.qVol = Int("qVol");
        v.esp = Str("esp");
        v.marca = Str("marca");
        v.nVol = Str("nVol");
        v.pesoL = Dec("pesoL");
        v.pesoB = Dec("pesoB");
    }
    // The seal goes to the volume opened by the last X26, and without one this raises.
    if (R({"X33"})) UltimoTxt(tr.Vol, FID, "X26").Lacres.New().nLacre = Str("nLacre");

    if (R({"Y02"})) {
        TFat& f = NFe.Cobr.Fat;
        f.nFat = Str("nFat");
        f.vOrig = Dec("vOrig");
        f.vDesc = Dec("vDesc");
        f.vLiq = Dec("vLiq");
    }
    if (R({"Y07"})) {
        TDupCollectionItem& d = NFe.Cobr.Dup.New();
        d.nDup = Str("nDup");
        d.dVenc = Dat("dVenc");
        d.vDup = Dec("vDup");
    }
    if (R({"YA"})) {
        TpagCollectionItem& p = NFe.pag.New();
        // The counterpart of the read in "B": from 4.00 each payment has its own indicator.
        if (v4) p.indPag = Cod(dfe::CodeToPaymentIndicator, "indPag");
        p.tPag = Cod(dfe::CodeToPaymentMeans, "tPag");
        p.vPag = Dec("vPag");
        // The layout field is looked up as "Card", not by the member's name; renaming the tag to
        // match the member would search for another field.
        p.tpIntegra = Cod(dfe::CodeToPaymentIntegration, "Card");
        p.CNPJ = Str("CNPJ");
        p.tBand = Cod(dfe::CodeToCardBrand, "tBand");
        p.cAut = Str("cAut");
    }
    // Change is held once, by the list of payments itself, so this needs no YA before it.
    if (R({"YA09"})) NFe.pag.vTroco = Dec("vTroco");

    TInfAdic& adic = NFe.InfAdic;
    if (R({"Z"})) {
        adic.infAdFisco = Str("infAdFisco");
        adic.infCpl = Str("infCpl");
    }
    if (R({"Z04"})) {
        TobsContCollectionItem& o = adic.obsCont.New();
        o.xCampo = Str("xCampo");
        o.xTexto = Str("xTexto");
    }
    if (R({"Z07"})) {
        TobsFiscoCollectionItem& o = adic.obsFisco.New();
        o.xCampo = Str("xCampo");
        o.xTexto = Str("xTexto");
    }
    if (R({"Z10"})) {
        TprocRefCollectionItem& p = adic.procRef.New();
        p.nProc = Str("nProc");
        p.indProc = Cod(dfe::CodeToProcessOrigin, "indProc");
    }
    if (R({"ZA"})) {
        TExporta& e = NFe.exporta;
        e.UFembarq = Str("UFEmbarq");
        e.xLocEmbarq = Str("xLocEmbarq");
        e.UFSaidaPais = Str("UFSaidaPais");
        e.xLocExporta = Str("xLocExporta");
        e.xLocDespacho = Str("xLocDespacho");
    }
    if (R({"ZB"})) {
        NFe.compra.xNEmp = Str("xNEmp");
        NFe.compra.xPed = Str("xPed");
        NFe.compra.xCont = Str("xCont");
    }
    if (R({"ZC"})) {
        TCana& c = NFe.cana;
        c.safra = Str("safra");
        c.ref = Str("ref");
        c.qTotMes = Dec("qTotMes");
        c.qTotAnt = Dec("qTotAnt");
        c.qTotGer = Dec("qTotGer");
        c.vFor = Dec("vFor");
        c.vTotDed = Dec("vTotDed");
        c.vLiqFor = Dec("vLiqFor");
    }
    if (R({"ZC04"})) {
        // Days and deductions are added to lists of their own, so ZC04 and ZC10 do not depend on a
        // ZC record before them.
        TForDiaCollectionItem& f = NFe.cana.fordia.New();
        f.dia = Int("dia");
        f.qtde = Dec("qtde");
    }
    if (R({"ZC10"})) {
        TDeducCollectionItem& d = NFe.cana.deduc.New();
        d.xDed = Str("xDed");
        d.vDed = Dec("vDed");
    }
    if (R({"ZD01"})) {
        TinfRespTec& r = NFe.infRespTec;
        r.CNPJ = Str("CNPJ");
        r.xContato = Str("xContato");
        r.email = Str("email");
        r.fone = Str("fone");
    }
    // Completes the group that ZD01 fills. The two records share no member, so either may come
    // first.
    if (R({"ZD07"})) {
        NFe.infRespTec.idCSRT = Int("idCSRT");
        NFe.infRespTec.hashCSRT = Str("hashCSRT");
    }
}

} // namespace nfe
