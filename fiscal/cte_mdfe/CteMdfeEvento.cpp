// The CT-e and MDF-e events, the voiding values, the print texts and the contingency code.

#include "fiscal/cte_mdfe/CteMdfeEvento.h"

#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/core/xml/dfeGerador.h"
#include "fiscal/cte_mdfe/CteMdfeXml.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace CteMdfe {

using namespace dfe;

namespace {

// One row per event type, tying the enum value to what the layouts call it. The writers, the text
// methods and the code lookups all read these rows, so a code or description changed here changes
// the requests and the reading of answers together.
struct TEventoInfo {
    TdfeTpEvento tipo;
    const char* codigo;
    const char* descricao;
    const char* grupo; // the detail element
};

// Lookups go by type or by code and stop at the first match, so row order is free but a type or
// code may appear only once. The CT-e has its own table because a code can be shared: 110111 is a
// cancellation in both, yet its group is evCancCTe here and evCancMDFe in the other.
const TEventoInfo kEventosCTe[] = {
    {teCCe, "110110", "Carta de Correcao", "evCCeCTe"},
    {teCancelamento, "110111", "Cancelamento", "evCancCTe"},
    {teEPEC, "110113", "EPEC", "evEPECCTe"},
    {teMultiModal, "110160", "Registro Multimodal", "evRegMultimodal"},
    {teComprEntrega, "110180", "Comprovante de Entrega do CT-e", "evCECTe"},
    {teCancComprEntrega, "110181", "Cancelamento do Comprovante de Entrega do CT-e", "evCancCECTe"},
    {tePrestDesacordo, "610110", "Prestacao do Servico em Desacordo", "evPrestDesacordo"},
};

// GerarXmlEvento accepts every type listed here, and its last branch takes any type without a
// case. A new row therefore needs its own case there, or it would be written as an inclusion of
// documents.
const TEventoInfo kEventosMDFe[] = {
    {teCancelamento, "110111", "Cancelamento", "evCancMDFe"},
    {teEncerramento, "110112", "Encerramento", "evEncMDFe"},
    {teInclusaoCondutor, "110114", "Inclusao Condutor", "evIncCondutorMDFe"},
    {teInclusaoDFe, "110115", "Inclusao DF-e", "evInclusaoDFeMDFe"},
};

// The array reference lets the compiler deduce the row count, so a table can grow without a
// separate size. The pointer returned is into the constant table: nobody frees it, and null means
// the table lacks the type.
template <size_t N> const TEventoInfo* Info(const TEventoInfo (&tabela)[N], TdfeTpEvento t)
{
    for (const TEventoInfo& i : tabela)
        if (i.tipo == t) return &i;
    return nullptr;
}

// The reverse of Info, used when an answer is read. Blanks around the code are ignored, but the
// rest must match as text; an empty or unlisted code gives teNaoMapeado.
template <size_t N> TdfeTpEvento DoCodigo(const TEventoInfo (&tabela)[N], const QString& codigo)
{
    for (const TEventoInfo& i : tabela)
        if (codigo.trimmed() == QLatin1String(i.codigo)) return i.tipo;
    return teNaoMapeado;
}

// The description and the code of an event type in a table, empty for a type it lacks.
template <size_t N> QString DescricaoDe(const TEventoInfo (&tabela)[N], TdfeTpEvento t)
{
    const TEventoInfo* i = Info(tabela, t);
    return i ? QLatin1String(i->descricao) : QString();
}
template <size_t N> QString CodigoDe(const TEventoInfo (&tabela)[N], TdfeTpEvento t)
{
    const TEventoInfo* i = Info(tabela, t);
    return i ? QLatin1String(i->codigo) : QString();
}

// An organ set by the caller wins; 0 counts as unset and falls back to the state code that opens
// the access key. With cOrgao 0, a key starting "3524" gives 35; with cOrgao 91 the key is not
// looked at. An empty or non-numeric key gives 0.
int OrgaoDaChave(int cOrgao, const QString& chave)
{
    if (cOrgao != 0) return cOrgao;
    return chave.trimmed().left(2).toInt();
}

// The width is a minimum: 1 becomes "001" and 12 becomes "012", while a number above 999 keeps all
// its digits.
QString Seq3(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// A thin layer over one generator, which gathers the whole text of one request. Abre takes the tag
// with its attributes, Fecha the bare name, and the caller must close the groups in the reverse
// order of opening.
struct EscritorEvento {
    TGerador g;
    EscritorEvento()
    {
        // Both options are set before the first write so that they hold for the whole text. The
        // request is signed afterwards, and white space added between elements would become part
        // of the signed content.
        g.Opcoes.RetirarAcentos = false;
        g.Opcoes.IdentarXML = false;
    }
    void Abre(const QString& t) { g.wGrupo(t); }
    void Fecha(const QString& t) { g.wGrupo(QLatin1Char('/') + t); }
    void Str(const QString& tag, const QString& v, int min, int max, bool obrigatorio = true)
    {
        g.wCampo(tcStr, QString(), tag, min, max, obrigatorio ? 1 : 0, v);
    }
    void Int(const QString& tag, qint64 v, int min, int max, bool obrigatorio = true)
    {
        g.wCampo(tcInt, QString(), tag, min, max, obrigatorio ? 1 : 0, v);
    }
    void Dec(const QString& tag, double v) { g.wCampo(tcDe2, QString(), tag, 1, 15, 1, v); }
};

// The event's Id from its type, key and sequence, and its request up to the detail's description:
// the root (raiz, of the namespace ns and the layout's versao), infEvento with the key under
// tagChave, and detEvento with the type's group; the group's name.
template <class TInf> QString AbreEvento(EscritorEvento& w, TInf& e, const TEventoInfo& info, const QString& chave,
                                         const QString& raiz, const QString& ns, const QString& versao,
                                         const QString& tagChave)
{
    // Stored in the caller's event, and before infEvento is opened, since that tag quotes it. A
    // first cancellation gives "ID" + "110111" + the 44-digit key + "001", 55 characters in all.
    e.Id = QStringLiteral("ID") + QLatin1String(info.codigo) + chave + Seq3(e.nSeqEvento);
    w.Abre(raiz + QStringLiteral(" xmlns=\"") + ns + QStringLiteral("\" versao=\"") + versao + QLatin1Char('"'));
    w.Abre(QStringLiteral("infEvento Id=\"") + e.Id + QLatin1Char('"'));
    // OrgaoCode() and not the raw field, so an event with cOrgao left at 0 still carries the state
    // of its key.
    w.Int(QStringLiteral("cOrgao"), e.OrgaoCode(), 2, 2);
    w.Int(QStringLiteral("tpAmb"), int(e.tpAmb), 1, 1);
    w.g.wCampoCNPJCPF(QString(), QString(), e.CNPJ);
    w.Str(tagChave, chave, 44, 44);
    w.Str(QStringLiteral("dhEvento"), DataHoraXml(e.dhEvento), 25, 25);
    // Taken from the same row as the code inside the Id, so the two cannot disagree.
    w.Str(QStringLiteral("tpEvento"), QLatin1String(info.codigo), 6, 6);
    w.Int(QStringLiteral("nSeqEvento"), e.nSeqEvento, 1, 3);
    w.Abre(QStringLiteral("detEvento versaoEvento=\"") + versao + QLatin1Char('"'));
    // Handed back to the caller, who adds the event's own fields inside this group and then passes
    // the name to FechaEvento.
    const QString grupo = QLatin1String(info.grupo);
    w.Abre(grupo);
    w.Str(QStringLiteral("descEvento"), QLatin1String(info.descricao), 4, 60);
    return grupo;
}

// Closes what AbreEvento opened; the request's text.
QString FechaEvento(EscritorEvento& w, const QString& grupo, const QString& raiz)
{
    // Innermost first, mirroring AbreEvento. raiz is the bare element name here, without the
    // namespace and version that the opening tag carried.
    w.Fecha(grupo);
    w.Fecha(QStringLiteral("detEvento"));
    w.Fecha(QStringLiteral("infEvento"));
    w.Fecha(raiz);
    return w.g.ArquivoFormatoXML;
}

// The conditions-of-use wording of the correction letter, prescribed by the layout rather than
// free text; keep it character for character. The adjacent literals join into one string, so the
// blank at the end of each piece matters.
const QString kCondUso = QStringLiteral(
    "A Carta de Correcao e disciplinada pelo Art. 58-B do CONVENIO/SINIEF 06/89: Fica permitida a utilizacao de "
    "carta de correcao, para regularizacao de erro ocorrido na emissao de documentos fiscais relativos a prestacao "
    "de servico de transporte, desde que o erro nao esteja relacionado com: I - as variaveis que determinam o valor "
    "do imposto tais como: base de calculo, aliquota, diferenca de preco, quantidade, valor da prestacao;II - a "
    "correcao de dados cadastrais que implique mudanca do emitente, tomador, remetente ou do destinatario;III - a "
    "data de emissao ou de saida.");

} // namespace

// Optional before writing: GerarXmlEvento puts in the same text when xCondUso is empty. Calling it
// makes the text visible in the event itself.
void TDetEventoCTe::SetCondUsoText() { xCondUso = kCondUso; }

int TInfEventoCTe::OrgaoCode() const { return OrgaoDaChave(cOrgao, chCTe); }
// Works for every row of the table, including types GerarXmlEvento refuses: teEPEC still answers
// "EPEC". A type outside the table gives an empty text.
QString TInfEventoCTe::EventDescription() const { return DescricaoDe(kEventosCTe, tpEvento); }
// The six-digit code, such as "110110" for a correction letter, not a readable name.
QString TInfEventoCTe::EventTypeText() const { return CodigoDe(kEventosCTe, tpEvento); }

int TInfEventoMDFe::OrgaoCode() const { return OrgaoDaChave(cOrgao, chMDFe); }
QString TInfEventoMDFe::EventDescription() const { return DescricaoDe(kEventosMDFe, tpEvento); }
QString TInfEventoMDFe::EventTypeText() const { return CodigoDe(kEventosMDFe, tpEvento); }

TdfeTpEvento CteEventFromCode(const QString& codigo) { return DoCodigo(kEventosCTe, codigo); }
TdfeTpEvento MdfeEventFromCode(const QString& codigo) { return DoCodigo(kEventosMDFe, codigo); }

QString GerarXmlEvento(TInfEventoCTe& e)
{
    // The requests written here; the other events keep their codes and descriptions only.
    const bool escrito = e.tpEvento == teCancelamento || e.tpEvento == teCCe || e.tpEvento == tePrestDesacordo;
    // A type without a writer is treated like one the table lacks, so both end in the exception
    // below, raised before the event's Id is touched.
    const TEventoInfo* info = escrito ? Info(kEventosCTe, e.tpEvento) : nullptr;
    if (!info)
        throw rtl::Exception(QStringLiteral("Evento não suportado pelo CT-e: ") + QString::number(int(e.tpEvento)));
    EscritorEvento w;
    const QString grupo = AbreEvento(w, e, *info, e.chCTe, QStringLiteral("eventoCTe"), kNsCte, QStringLiteral("4.00"),
                                     QStringLiteral("chCTe"));
    const TDetEventoCTe& d = e.detEvento;
    // Only the three types let through above get here, which is why the default branch can stand
    // for the disagreement event alone.
    switch (e.tpEvento) {
    case teCancelamento:
        w.Str(QStringLiteral("nProt"), d.nProt, 15, 15);
        w.Str(QStringLiteral("xJust"), d.xJust, 15, 255);
        break;
    case teCCe:
        // One infCorrecao group per corrected field, in list order. An empty list writes none, and
        // the group then holds only the conditions of use.
        for (int k = 0; k < d.infCorrecao.Count(); ++k) {
            const TInfCorrecao& c = d.infCorrecao.ItemAt(k);
            w.Abre(QStringLiteral("infCorrecao"));
            w.Str(QStringLiteral("grupoAlterado"), c.grupoAlterado, 1, 20);
            w.Str(QStringLiteral("campoAlterado"), c.campoAlterado, 1, 20);
            w.Str(QStringLiteral("valorAlterado"), c.valorAlterado, 1, 500);
            // Not mandatory: 0 means the correction concerns no numbered item, and the element is
            // left out.
            w.Int(QStringLiteral("nroItemAlterado"), c.nroItemAlterado, 1, 2, false);
            w.Fecha(QStringLiteral("infCorrecao"));
        }
        w.Str(QStringLiteral("xCondUso"), d.xCondUso.isEmpty() ? kCondUso : d.xCondUso, 1, 1000);
        break;
    default: // disagreement with the service
        // A constant, since the event itself is the statement of disagreement; the detail has no
        // field for it.
        w.Str(QStringLiteral("indDesacordoOper"), QStringLiteral("1"), 1, 1);
        w.Str(QStringLiteral("xObs"), d.xObs, 15, 255);
        break;
    }
    return FechaEvento(w, grupo, QStringLiteral("eventoCTe"));
}

QString GerarXmlEvento(TInfEventoMDFe& e)
{
    // Unlike the CT-e writer, being in the table is enough to be written here. The exception comes
    // before the Id is filled.
    const TEventoInfo* info = Info(kEventosMDFe, e.tpEvento);
    if (!info)
        throw rtl::Exception(QStringLiteral("Evento não suportado pelo MDF-e: ") + QString::number(int(e.tpEvento)));
    EscritorEvento w;
    const QString grupo = AbreEvento(w, e, *info, e.chMDFe, QStringLiteral("eventoMDFe"), kNsMdfe,
                                     QStringLiteral("3.00"), QStringLiteral("chMDFe"));
    const TDetEventoMDFe& d = e.detEvento;
    switch (e.tpEvento) {
    case teCancelamento:
        w.Str(QStringLiteral("nProt"), d.nProt, 15, 15);
        w.Str(QStringLiteral("xJust"), d.xJust, 15, 255);
        break;
    case teEncerramento:
        w.Str(QStringLiteral("nProt"), d.nProt, 15, 15);
        // The layout wants the date alone, without time or zone. A null date turns into an empty
        // text.
        w.Str(QStringLiteral("dtEnc"), d.dtEnc.toString(QStringLiteral("yyyy-MM-dd")), 10, 10);
        // The state where the trip was closed, given by the caller. It has no fallback to the key,
        // unlike cOrgao.
        w.Int(QStringLiteral("cUF"), d.cUF, 2, 2);
        w.Str(QStringLiteral("cMun"), d.cMun, 7, 7);
        break;
    // The one MDF-e request here that carries no protocol number; its driver is wrapped in a
    // condutor group.
    case teInclusaoCondutor:
        w.Abre(QStringLiteral("condutor"));
        w.Str(QStringLiteral("xNome"), d.xNome, 2, 60);
        w.Str(QStringLiteral("CPF"), d.CPF, 11, 11);
        w.Fecha(QStringLiteral("condutor"));
        break;
    default: // inclusion of documents
        w.Str(QStringLiteral("nProt"), d.nProt, 15, 15);
        w.Str(QStringLiteral("cMunCarrega"), d.cMunCarrega, 7, 7);
        w.Str(QStringLiteral("xMunCarrega"), d.xMunCarrega, 2, 60);
        // Each document names its own unloading municipality, whereas the loading one above is
        // given once for the whole event.
        for (int k = 0; k < d.infDoc.Count(); ++k) {
            const TInfDocMDFe& doc = d.infDoc.ItemAt(k);
            w.Abre(QStringLiteral("infDoc"));
            w.Str(QStringLiteral("cMunDescarga"), doc.cMunDescarga, 7, 7);
            w.Str(QStringLiteral("xMunDescarga"), doc.xMunDescarga, 2, 60);
            w.Str(QStringLiteral("chNFe"), doc.chNFe, 44, 44);
            w.Fecha(QStringLiteral("infDoc"));
        }
        break;
    }
    return FechaEvento(w, grupo, QStringLiteral("eventoMDFe"));
}

// Joins the two texts as they are instead of parsing and writing them again, because any change
// inside the signed request would break its signature. The mdfe flag picks the root name,
// namespace and version together.
QString GerarProcEvento(const QString& eventoAssinado, const QString& retEvento, bool mdfe)
{
    auto semDeclaracao = [](QString t) {
        t = t.trimmed();
        // An XML declaration may stand only at the very start of a document, so each part loses
        // its own before being nested. The +2 steps over the closing "?>", and the second trim
        // drops a line break left after it.
        if (t.startsWith(QStringLiteral("<?"))) t = t.mid(t.indexOf(QStringLiteral("?>")) + 2).trimmed();
        return t;
    };
    const QString nome = mdfe ? QStringLiteral("procEventoMDFe") : QStringLiteral("procEventoCTe");
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><") + nome + QStringLiteral(" xmlns=\"") +
           (mdfe ? kNsMdfe : kNsCte) + QStringLiteral("\" versao=\"") +
           (mdfe ? QStringLiteral("3.00") : QStringLiteral("4.00")) + QStringLiteral("\">") +
           semDeclaracao(eventoAssinado) + semDeclaracao(retEvento) + QStringLiteral("</") + nome + QLatin1Char('>');
}

// True means only that an answer element was found; whether the event was registered is told by
// cStat. On false, r is left as it was.
bool LerRetEvento(const QString& xml, TRetEvento& r)
{
    // The CT-e answer is tried first and the MDF-e one only when it is absent. Going through the
    // outer element matters because the request has an infEvento too.
    const QString inf = GrupoXml(GrupoXml(xml, QStringLiteral("retEventoCTe")).isEmpty()
                                     ? GrupoXml(xml, QStringLiteral("retEventoMDFe"))
                                     : GrupoXml(xml, QStringLiteral("retEventoCTe")),
                                 QStringLiteral("infEvento"));
    if (inf.isEmpty()) return false;
    r.cStat = CampoXml(inf, QStringLiteral("cStat")).toInt();
    r.xMotivo = CampoXml(inf, QStringLiteral("xMotivo"));
    r.nProt = CampoXml(inf, QStringLiteral("nProt"));
    r.verAplic = CampoXml(inf, QStringLiteral("verAplic"));
    r.chave = CampoXml(inf, QStringLiteral("chCTe"));
    // The key's tag decides the model, and with it the table that translates tpEvento below.
    const bool mdfe = r.chave.isEmpty();
    if (mdfe) r.chave = CampoXml(inf, QStringLiteral("chMDFe"));
    r.dhRegEvento = LerDataHoraXml(CampoXml(inf, QStringLiteral("dhRegEvento")));
    r.nSeqEvento = CampoXml(inf, QStringLiteral("nSeqEvento")).toInt();
    const QString codigo = CampoXml(inf, QStringLiteral("tpEvento"));
    r.tpEvento = mdfe ? MdfeEventFromCode(codigo) : CteEventFromCode(codigo);
    return true;
}

// Every numeric part is zero-padded to a fixed width, but the CNPJ goes in as it stands and must
// already have its 14 digits. State 35, year 2024, series 1, numbers 10 to 12 give "ID" "35" "24"
// CNPJ "57" "001" "000000010" "000000012", 43 characters. Set the fields first: a later change
// does not update the Id.
void TinutCTe::GerarId()
{
    Id = QStringLiteral("ID") + QStringLiteral("%1").arg(cUF, 2, 10, QLatin1Char('0')) +
         QStringLiteral("%1").arg(ano % 100, 2, 10, QLatin1Char('0')) + CNPJ +
         QStringLiteral("%1").arg(mod, 2, 10, QLatin1Char('0')) +
         QStringLiteral("%1").arg(serie, 3, 10, QLatin1Char('0')) +
         QStringLiteral("%1").arg(nCTIni, 9, 10, QLatin1Char('0')) +
         QStringLiteral("%1").arg(nCTFin, 9, 10, QLatin1Char('0'));
}

bool LerXmlInutCTe(const QString& xml, TinutCTe& i)
{
    // Anything other than "1", a missing tag included, reads as homologation.
    const auto ambiente = [](const QString& texto) {
        return texto.trimmed() == QLatin1String("1") ? TAmbiente::Producao : TAmbiente::Homologacao;
    };
    // Request and answer both name their inner group infInut, so each is reached through its own
    // outer element. A part that is absent leaves its fields in i unchanged.
    const QString pedido = GrupoXml(GrupoXml(xml, QStringLiteral("inutCTe")), QStringLiteral("infInut"));
    const QString resposta = GrupoXml(GrupoXml(xml, QStringLiteral("retInutCTe")), QStringLiteral("infInut"));
    if (pedido.isEmpty() && resposta.isEmpty()) return false;
    if (!pedido.isEmpty()) {
        // The Id is an attribute, so it is cut from the whole text. The search starts at the
        // request because an answer's infInut may carry an Id as well; the "<" keeps "<retInutCTe"
        // and "<procInutCTe" from matching.
        const qsizetype inicio = xml.indexOf(QStringLiteral("<inutCTe"));
        const qsizetype id = xml.indexOf(QStringLiteral("Id=\""), inicio);
        // The 4 skips the characters Id=" themselves. With id at 100 and the closing quote at 147,
        // the cut starts at 104 and takes 147 - 100 - 4 = 43 characters.
        if (id >= 0) i.Id = xml.mid(id + 4, xml.indexOf(QLatin1Char('"'), id + 4) - id - 4);
        i.tpAmb = ambiente(CampoXml(pedido, QStringLiteral("tpAmb")));
        i.cUF = CampoXml(pedido, QStringLiteral("cUF")).toInt();
        i.ano = CampoXml(pedido, QStringLiteral("ano")).toInt();
        i.CNPJ = CampoXml(pedido, QStringLiteral("CNPJ"));
        i.mod = CampoXml(pedido, QStringLiteral("mod")).toInt();
        i.serie = CampoXml(pedido, QStringLiteral("serie")).toInt();
        i.nCTIni = CampoXml(pedido, QStringLiteral("nCTIni")).toInt();
        i.nCTFin = CampoXml(pedido, QStringLiteral("nCTFin")).toInt();
        i.xJust = CampoXml(pedido, QStringLiteral("xJust"));
    }
    if (!resposta.isEmpty()) {
        // The answer repeats most of the request's values; they are kept apart here, so reading it
        // never overwrites what was asked.
        TRetInutCTe& r = i.RetInutCTe;
        r.tpAmb = ambiente(CampoXml(resposta, QStringLiteral("tpAmb")));
        r.verAplic = CampoXml(resposta, QStringLiteral("verAplic"));
        r.cStat = CampoXml(resposta, QStringLiteral("cStat")).toInt();
        r.xMotivo = CampoXml(resposta, QStringLiteral("xMotivo"));
        r.xJust = CampoXml(resposta, QStringLiteral("xJust"));
        r.cUF = CampoXml(resposta, QStringLiteral("cUF")).toInt();
        r.ano = CampoXml(resposta, QStringLiteral("ano")).toInt();
        r.CNPJ = CampoXml(resposta, QStringLiteral("CNPJ"));
        r.mod = CampoXml(resposta, QStringLiteral("mod")).toInt();
        r.serie = CampoXml(resposta, QStringLiteral("serie")).toInt();
        r.nCTIni = CampoXml(resposta, QStringLiteral("nCTIni")).toInt();
        r.nCTFin = CampoXml(resposta, QStringLiteral("nCTFin")).toInt();
        r.dhRecbto = LerDataHoraXml(CampoXml(resposta, QStringLiteral("dhRecbto")));
        r.nProt = CampoXml(resposta, QStringLiteral("nProt"));
    }
    return true;
}

// ---- Texts ----------------------------------------------------------------------------------------

namespace {

// The position in the list is the code, so the order of the texts must follow the numbering of the
// enum or field. A code outside the list prints as empty instead of failing.
QString DaLista(int i, std::initializer_list<const char*> textos)
{
    if (i < 0 || i >= int(textos.size())) return QString();
    return QString::fromUtf8(*(textos.begin() + i));
}

} // namespace

QString CtePaymentToText(TForPag forPag) { return DaLista(int(forPag), {"PAGO", "A PAGAR", "OUTROS"}); }

QString CteServiceTypeToText(TTpServ tpServ)
{
    // Codes above 4 move down one place to close the gap: 6 takes index 5, "TRANSP. PESSOAS", and
    // 8 takes index 7, "EXCESSO BAGAGEM".
    const int v = int(tpServ);
    // Code 5 is not a service type; 6 to 8 are the CT-e OS ones.
    return DaLista(v <= 4 ? v : v - 1, {"NORMAL", "SUBCONTRATAÇÃO", "REDESPACHO", "REDESP. INTERMEDIÁRIO",
                                        "VINC. A MULTIMODAL", "TRANSP. PESSOAS", "TRANSP. VALORES", "EXCESSO BAGAGEM"});
}

QString CteTakerToText(TToma toma)
{
    return DaLista(int(toma), {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "OUTROS"});
}

QString CteTypeToText(TTpCTe tpCTe) { return DaLista(int(tpCTe), {"NORMAL", "COMPLEMENTO", "ANULAÇÃO", "SUBSTITUTO"}); }

QString CteInsuranceResponsibleToText(int respSeg)
{
    return DaLista(respSeg, {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "EMITENTE", "TOMADOR SERVICO"});
}

// The MDF-e counts from 1, hence the shift: 1 reads index 0, "EMITENTE", while an unset 0 becomes
// -1 and gives an empty text.
QString MdfeInsuranceResponsibleToText(int respSeg) { return DaLista(respSeg - 1, {"EMITENTE", "TOMADOR SERVICO"}); }

// ---- Contingency code -----------------------------------------------------------------------------

QString ContingencyKey(const TCTe& cte)
{
    QString uf, doc;
    // The service taker is one of the four parties already in the document or, under Outros,
    // someone described in a block of their own. Only that party's state and document number enter
    // the code.
    switch (cte.ide.toma) {
    case TToma::Remetente:
        uf = cte.rem.ender.UF;
        doc = cte.rem.CNPJCPF;
        break;
    case TToma::Expedidor:
        uf = cte.exped.ender.UF;
        doc = cte.exped.CNPJCPF;
        break;
    case TToma::Recebedor:
        uf = cte.receb.ender.UF;
        doc = cte.receb.CNPJCPF;
        break;
    case TToma::Destinatario:
        uf = cte.dest.ender.UF;
        doc = cte.dest.CNPJCPF;
        break;
    case TToma::Outros:
        uf = cte.ide.toma4.enderToma.UF;
        doc = cte.ide.toma4.CNPJCPF;
        break;
    }
    // "EX" in the state field marks an address abroad, which has neither an IBGE state code nor a
    // CNPJ or CPF; the code then takes "99" here and fourteen zeros below.
    const bool exterior = uf.trimmed().toUpper() == QLatin1String("EX");
    // The state's two-digit IBGE number, for example 35 for SP.
    QString k = exterior ? QStringLiteral("99")
                         : QStringLiteral("%1").arg(UFSiglaToIbge(uf.trimmed()), 2, 10, QLatin1Char('0'));
    // The remainder keeps this to a single digit, as every part of the code has a fixed width.
    k += QString::number(cte.ide.tpEmis % 10);
    // A CPF has 11 digits and so gains three leading zeros. The number is expected without
    // punctuation, since each character takes one of the 14 places.
    k += exterior ? QString(14, QLatin1Char('0')) : doc.trimmed().left(14).rightJustified(14, QLatin1Char('0'));
    // Rounded, not truncated: 1.15 * 100 is slightly under 115 in floating point and would lose a
    // cent. A value of 150.75 gives 15075, padded to "00000000015075".
    k += QString::number(std::llround(cte.vTPrest * 100.0)).rightJustified(14, QLatin1Char('0'));
    // The Simples Nacional group carries no ICMS of its own and no substitution.
    k += cte.ICMSSN ? QStringLiteral("22") : QStringLiteral("12");
    k += QStringLiteral("%1").arg(cte.ide.dhEmi.date().day(), 2, 10, QLatin1Char('0'));
    // Modulus 11 over the 35 digits so far (2 + 1 + 14 + 14 + 2 + 2). Weights run from the right
    // as 2, 3, up to 9 and then 2 again, so an ending of "07" starts the sum with 7 * 2 + 0 * 3 =
    // 14.
    int soma = 0, peso = 2;
    for (qsizetype i = k.size() - 1; i >= 0; --i) {
        soma += k.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // A remainder of 0 or 1 would give 11 or 10, which do not fit in one digit, so both become 0.
    // A sum of 256 leaves 3 and gives the digit 8.
    return k + QString::number(resto <= 1 ? 0 : 11 - resto);
}

} // namespace CteMdfe
