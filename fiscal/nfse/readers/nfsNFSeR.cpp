#include "fiscal/nfse/readers/nfsNFSeR.h"

#include "fiscal/nfse/MunicipalityCodes.h"
#include "fiscal/nfse/NFSeException.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/win/Paths.h"

#include <limits>

namespace nfse {

namespace nfse_leitor {

// True when the prolog holds a document type: blanks, processing instructions and comments may
// come before it. An entity declared there is never expanded, but such a text is refused whole.
bool TemDoctype(const QString& xml)
{
    QStringView s(xml);
    if (s.startsWith(QChar(0xFEFF))) s = s.mid(1);
    while (!s.isEmpty()) {
        const QChar c = s.front();
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            s = s.mid(1);
        } else if (s.startsWith(QLatin1String("<?"))) {
            const qsizetype f = s.indexOf(QLatin1String("?>"), 2);
            if (f < 0) return false;
            s = s.mid(f + 2);
        } else if (s.startsWith(QLatin1String("<!--"))) {
            const qsizetype f = s.indexOf(QLatin1String("-->"), 4);
            if (f < 0) return false;
            s = s.mid(f + 3);
        } else {
            return s.startsWith(QLatin1String("<!"));
        }
    }
    return false;
}

// The texts that tell an issued NFS-e, in the order they are tried.
const char* const kMarcasNfse[] = {"<Nfse",
                                   "<Notas>",
                                   "<Nota>",
                                   "<NFS-e>",
                                   "<nfse",
                                   "NumNot",
                                   "<ConsultaNFSe>",
                                   "<Reg20Item>",
                                   "<CompNfse",
                                   "<NFe",
                                   "<notasFiscais>",
                                   "<nfeRpsNotaFiscal>",
                                   "<infNFSe ",
                                   "<nfs",
                                   "<nota>",
                                   "<nota_recebida>",
                                   "NotaFiscalRelatorioDTO"};
const char* const kMarcasRps[] = {"<Rps", "<rps", "<RPS"};

bool ContemAlguma(const QString& texto, const auto& marcas)
{
    for (const char* m : marcas)
        if (texto.contains(QLatin1String(m))) return true;
    return false;
}

QString Invalido(const QString& tag, const QString& conteudo)
{
    return QStringLiteral("Tag <") + tag + QStringLiteral("> com conteúdo inválido. ") + conteudo;
}

} // namespace nfse_leitor


TNFSeR::TNFSeR(TNFSe* nfse)
    : NFSe(nfse), FLeitoresRps(LeitoresRps()), FLeitoresNfse(LeitoresNfse()),
      FLeitorGiap([](TNFSeR& r) { return r.ReadNfseGiap(); })
{
}

// The layouts without a reader yet read nothing on that side.
const TNFSeR::TTabela& TNFSeR::LeitoresRps()
{
    static const TTabela tabela = [] {
        TTabela t{};
        t[size_t(TLayOutXML::loABRASFv1)] = [](TNFSeR& r) { return r.ReadRpsABRASFv1(); };
        t[size_t(TLayOutXML::loABRASFv2)] = [](TNFSeR& r) { return r.ReadRpsABRASFv2(); };
        t[size_t(TLayOutXML::loISSDSF)] = [](TNFSeR& r) { return r.ReadRpsISSDSF(); };
        t[size_t(TLayOutXML::loSP)] = [](TNFSeR& r) { return r.ReadRpsSP(); };
        t[size_t(TLayOutXML::loEL)] = [](TNFSeR& r) { return r.ReadRpsEL(); };
        t[size_t(TLayOutXML::loEquiplano)] = [](TNFSeR& r) { return r.ReadRpsEquiplano(); };
        t[size_t(TLayOutXML::loAgili)] = [](TNFSeR& r) { return r.ReadRpsAgili(); };
        t[size_t(TLayOutXML::loGoverna)] = [](TNFSeR& r) { return r.ReadRpsGoverna(); };
        t[size_t(TLayOutXML::loSMARAPD)] = [](TNFSeR& r) { return r.ReadSMARAPD(); };
        t[size_t(TLayOutXML::loAssessorPublico)] = [](TNFSeR& r) { return r.ReadRpsAssessorPublico(); };
        return t;
    }();
    return tabela;
}

const TNFSeR::TTabela& TNFSeR::LeitoresNfse()
{
    static const TTabela tabela = [] {
        TTabela t{};
        t[size_t(TLayOutXML::loABRASFv1)] = [](TNFSeR& r) { return r.ReadNfseABRASFv1(); };
        t[size_t(TLayOutXML::loABRASFv2)] = [](TNFSeR& r) { return r.ReadNfseABRASFv2(); };
        t[size_t(TLayOutXML::loISSDSF)] = [](TNFSeR& r) { return r.ReadNfseISSDSF(); };
        t[size_t(TLayOutXML::loInfisc)] = [](TNFSeR& r) { return r.ReadNfseInfisc(); };
        t[size_t(TLayOutXML::loSP)] = [](TNFSeR& r) { return r.ReadNfseSP(); };
        t[size_t(TLayOutXML::loSigIss)] = [](TNFSeR& r) { return r.ReadNfseSigIss(); };
        t[size_t(TLayOutXML::loElotech)] = [](TNFSeR& r) { return r.ReadNfseElotech(); };
        t[size_t(TLayOutXML::loEL)] = [](TNFSeR& r) { return r.ReadNfseEL(); };
        t[size_t(TLayOutXML::loEquiplano)] = [](TNFSeR& r) { return r.ReadNfseEquiplano(); };
        t[size_t(TLayOutXML::loIPM)] = [](TNFSeR& r) { return r.ReadNfseIPM(); };
        t[size_t(TLayOutXML::loAgili)] = [](TNFSeR& r) { return r.ReadNfseAgili(); };
        t[size_t(TLayOutXML::loGoverna)] = [](TNFSeR& r) { return r.ReadNfseGoverna(); };
        t[size_t(TLayOutXML::loCONAM)] = [](TNFSeR& r) { return r.ReadNfseCONAM(); };
        t[size_t(TLayOutXML::loSMARAPD)] = [](TNFSeR& r) { return r.ReadSMARAPD(); };
        return t;
    }();
    return tabela;
}

void TNFSeR::RegistrarLeitor(TLadoLeitura lado, TLayOutXML layout, TLeituraLayout leitor)
{
    (lado == TLadoLeitura::Rps ? FLeitoresRps : FLeitoresNfse)[size_t(layout)] = leitor;
}

bool TNFSeR::ReadDocument()
{
    const QString& arquivo = Leitor.Arquivo;
    if (nfse_leitor::TemDoctype(arquivo)) throw ERvdNFSeException(QStringLiteral("DOCTYPE não é aceito"));

    // An NFS-e that embeds its RPS is read as an NFS-e.
    if (nfse_leitor::ContemAlguma(arquivo, nfse_leitor::kMarcasNfse)) return ReadNfse();
    if (nfse_leitor::ContemAlguma(arquivo, nfse_leitor::kMarcasRps)) return ReadRps();
    if (arquivo.contains(QLatin1String("<nfdok"))) {
        const TLeituraLayout smarapd = FLeitoresRps[size_t(TLayOutXML::loSMARAPD)];
        return smarapd && smarapd(*this);
    }
    if (arquivo.contains(QLatin1String("<notaFiscal"))) return FLeitorGiap && FLeitorGiap(*this);
    return false;
}

TnfseProvedor TNFSeR::ProviderOfCity(const QString& CodigoMunicipio)
{
    const QString arquivo = PathIniCidades + QLatin1Char('/') + QStringLiteral("Cidades.ini");
    const QString local = win::MapPath(arquivo);
    if (!rtl::FileExists(local))
        throw ERvdNFSeException(QStringLiteral("Arquivo de Parâmetro não encontrado: ") + arquivo);
    // Read anew for every lookup: the file is the web-services side's and may change.
    rtl::TMemIniFile ini;
    ini.LoadFromFile(local);
    bool ok = false;
    const TnfseProvedor p =
        TextToNfseProvedor(ok, ini.ReadString(CodigoMunicipio, QStringLiteral("Provedor"), QString()));
    return ok ? p : TnfseProvedor::proNenhum;
}

bool TNFSeR::ReadRps()
{
    using enum TnfseProvedor;
    const QString codigo = QStringLiteral("CodigoMunicipio");
    if (Provedor == proNenhum) {
        if (!Leitor.rExtrai(1, QStringLiteral("OrgaoGerador")).isEmpty()) Provedor = ProviderOfCity(Texto(codigo));
        if (Provedor == proNenhum && !Leitor.rExtrai(1, QStringLiteral("Servico")).isEmpty())
            Provedor = ProviderOfCity(Texto(codigo));
        if (Provedor == proNenhum && !Leitor.rExtrai(1, QStringLiteral("PrestadorServico")).isEmpty()) {
            QString c = rvd::OnlyNumber(Texto(codigo));
            if (c.isEmpty()) c = Texto(QStringLiteral("Cidade"));
            Provedor = ProviderOfCity(c);
        }
        if (Provedor == proNenhum && !Leitor.rExtrai(1, QStringLiteral("Cabecalho")).isEmpty()) {
            const QString tom = Texto(QStringLiteral("CodCidade"));
            QString ibge;
            try {
                ibge = SiafiCodeToIbgeCode(tom);
            } catch (const rtl::Exception&) {
                throw ERvdNFSeException(nfse_leitor::Invalido(QStringLiteral("CodCidade"), tom));
            }
            Provedor = ProviderOfCity(ibge);
        }
        if (Provedor == proNenhum) Provedor = ProvedorConf;
    }
    VersaoNFSe = ProviderToVersaoNFSe(Provedor);
    LayoutXML = ProviderToLayOutXML(Provedor);

    bool achou = false;
    for (const char* tag : {"Rps", "RPS", "rps", "LoteRps"}) {
        if (!Leitor.rExtrai(1, QLatin1String(tag)).isEmpty()) {
            achou = true;
            break;
        }
    }
    return achou && Despachar(FLeitoresRps);
}

bool TNFSeR::ReadNfse()
{
    using enum TnfseProvedor;
    const QString codigo = QStringLiteral("CodigoMunicipio");
    const QString& arquivo = Leitor.Arquivo;
    if (Provedor == proNenhum) {
        if (!Leitor.rExtrai(1, QStringLiteral("OrgaoGerador")).isEmpty()) Provedor = ProviderOfCity(Texto(codigo));
        if (Provedor == proNenhum && !Leitor.rExtrai(1, QStringLiteral("PrestadorServico")).isEmpty()) {
            QString c = rvd::OnlyNumber(Texto(codigo));
            if (c.isEmpty()) c = Texto(QStringLiteral("Cidade"));
            Provedor = ProviderOfCity(c);
        }
        if (Provedor == proNenhum && arquivo.contains(QLatin1String("<numero_nfse>")) &&
            arquivo.contains(QLatin1String("<serie_nfse>")))
            Provedor = proIPM;
        if (Provedor == proNenhum && arquivo.contains(QLatin1String("<nfs"))) Provedor = proEquiplano;
        if (Provedor == proNenhum && !Leitor.rExtrai(1, QStringLiteral("Servico")).isEmpty())
            Provedor = ProviderOfCity(Texto(codigo));
        if (Provedor == proNenhum) Provedor = ProvedorConf;
    }
    VersaoNFSe = ProviderToVersaoNFSe(Provedor);
    LayoutXML = ProviderToLayOutXML(Provedor);

    // The header of the note, and the level of its body for the layout readers.
    if (!Leitor.rExtrai(1, QStringLiteral("Nfse")).isEmpty() ||
        arquivo.contains(QLatin1String("Nfse versao=\"2.01\""))) {
        const QString inf = QStringLiteral("InfNfse");
        NFSe->InfID.ID = Leitor.rAtributo(QStringLiteral("Id="), inf);
        if (NFSe->InfID.ID.isEmpty()) NFSe->InfID.ID = Leitor.rAtributo(QStringLiteral("id="), inf);
        NivelInfNfse = 0;
        if (!Leitor.rExtrai(2, inf).isEmpty()) NivelInfNfse = 2;
        if (!Leitor.rExtrai(1, inf).isEmpty()) NivelInfNfse = 1;
        else if (!Leitor.rExtrai(1, QStringLiteral("Nfse")).isEmpty()) NivelInfNfse = 1;
        if (NivelInfNfse != 0) LerCabecalhoNfse();
    }
    NFSe->Cancelada = TnfseSimNao::snNao;
    NFSe->Status = TnfseStatusRPS::srNormal;
    if (Provedor == proGoverna) Leitor.rExtrai(1, QStringLiteral("RetornoConsultaRPS"));

    const bool lido = Despachar(FLeitoresNfse);

    // Whatever the layout's reader made of it, a cancellation anywhere in the text counts.
    Leitor.Grupo = arquivo;
    if (Provedor == proABase) {
        NFSe->Status = Codigo(QStringLiteral("Status"), TextToNfseStatusRPS);
        NFSe->Cancelada = NFSe->Status == TnfseStatusRPS::srCancelado ? TnfseSimNao::snSim : TnfseSimNao::snNao;
    }
    if (!Leitor.rExtrai(1, QStringLiteral("NfseCancelamento")).isEmpty() ||
        !Leitor.rExtrai(1, QStringLiteral("CancelamentoNfse")).isEmpty()) {
        TConfirmacaoCancelamento& c = NFSe->NfseCancelamento;
        c.DataHora = DataHora(QStringLiteral("DataHora"));
        if (c.DataHora == 0) c.DataHora = DataHora(QStringLiteral("DataHoraCancelamento"));
        c.Pedido.CodigoCancelamento = Texto(QStringLiteral("CodigoCancelamento"));
        // Betha writes an empty cancellation group into every note.
        if (Provedor != proBetha || c.DataHora != 0) {
            NFSe->Cancelada = TnfseSimNao::snSim;
            NFSe->Status = TnfseStatusRPS::srCancelado;
        }
    }
    if (!Leitor.rExtrai(1, QStringLiteral("NfseSubstituicao")).isEmpty())
        NFSe->NfseSubstituidora = Texto(QStringLiteral("NfseSubstituidora"));
    return lido;
}

// ---- Fields ----------------------------------------------------------------------------------

namespace nfse_leitor {

// rCampo with the conversion errors of dates and numbers turned into the reader's own message.
QVariant Campo(dfe::TLeitor& leitor, dfe::TdfeTipoCampo tipo, const QString& tag)
{
    try {
        return leitor.rCampo(tipo, tag);
    } catch (const rtl::Exception&) {
        throw ERvdNFSeException(nfse_leitor::Invalido(tag, leitor.rCampo(dfe::tcEsp, tag).toString()));
    }
}

} // namespace nfse_leitor

QString TNFSeR::Texto(const QString& tag) { return nfse_leitor::Campo(Leitor, dfe::tcStr, tag).toString(); }

TDateTime TNFSeR::Data(const QString& tag) { return nfse_leitor::Campo(Leitor, dfe::tcDat, tag).toDouble(); }

TDateTime TNFSeR::DataHora(const QString& tag) { return nfse_leitor::Campo(Leitor, dfe::tcDatHor, tag).toDouble(); }

double TNFSeR::Real(const QString& tag) { return nfse_leitor::Campo(Leitor, dfe::tcDe2, tag).toDouble(); }

void TNFSeR::Recusar(const QString& tag)
{
    throw ERvdNFSeException(nfse_leitor::Invalido(tag, Leitor.rCampo(dfe::tcEsp, tag).toString()));
}

Currency TNFSeR::Decimal(const QString& tag)
{
    const double valor = Real(tag);
    try {
        return Currency(valor);
    } catch (const rtl::Exception&) {
        Recusar(tag); // beyond what an amount holds
    }
}

Currency TNFSeR::Diferenca(const QString& tag, Currency de, std::initializer_list<Currency> menos)
{
    int64_t r = de.Raw();
    for (const Currency c : menos)
        if (__builtin_sub_overflow(r, c.Raw(), &r)) Recusar(tag);
    return Currency::FromRaw(r);
}

int TNFSeR::Inteiro(const QString& tag)
{
    const qlonglong v = nfse_leitor::Campo(Leitor, dfe::tcInt, tag).toLongLong();
    return v > std::numeric_limits<int>::max() ? 0 : int(v);
}

bool TNFSeR::Grupo(const QString& tag, int nivel, int senao)
{
    if (!Leitor.rExtrai(nivel, tag).isEmpty()) return true;
    return senao > 0 && !Leitor.rExtrai(senao, tag).isEmpty();
}

QString TNFSeR::CpfOuCnpj()
{
    const QString cpf = Texto(QStringLiteral("Cpf"));
    return cpf.isEmpty() ? Texto(QStringLiteral("Cnpj")) : cpf;
}

void TNFSeR::ReadItemListaServico()
{
    TDadosServico& s = NFSe->Servico;
    QString digitos = rvd::OnlyNumber(Texto(QStringLiteral("ItemListaServico")));
    if (digitos.isEmpty()) digitos = rvd::OnlyNumber(Texto(QStringLiteral("CodigoServico")));
    // An absent code is left absent rather than turned into the list's first item.
    if (digitos.isEmpty()) {
        s.ItemListaServico.clear();
        s.DescricaoItemListaServico.clear();
        return;
    }
    bool ok = false;
    qlonglong n = digitos.toLongLong(&ok);
    if (!ok || n > std::numeric_limits<int>::max()) n = 0;
    // A bare group number stands for the group's first item.
    if (n < 100) n = n * 100 + 1;
    const QString f = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    switch (Provedor) {
    case TnfseProvedor::proAbaco: s.ItemListaServico = QString::number(n); break;
    case TnfseProvedor::proRJ:
    case TnfseProvedor::proSisPMJP: s.ItemListaServico = f; break;
    default: s.ItemListaServico = f.left(2) + QLatin1Char('.') + f.mid(2, 2); break;
    }
    const QString codigo = rvd::OnlyNumber(s.ItemListaServico);
    s.DescricaoItemListaServico = TabServicosExt ? TabServicosDescription(codigo) : ItemListaServicoDescription(codigo);
}

QString TNFSeR::TextoDataHora(TDateTime d)
{
    QString t = rtl::DateToStr(d);
    if (rtl::TimeOf(d) != 0) t += QLatin1Char(' ') + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), d);
    return t;
}

QString TNFSeR::RegraCodigoMunicipio(const QString& codigo)
{
    // An empty code stays empty instead of becoming "00000".
    if (codigo.isEmpty() || codigo.size() >= 7) return codigo;
    const QString resto = codigo.mid(2, 5);
    bool ok = !resto.isEmpty() && rvd::OnlyNumber(resto) == resto;
    int n = ok ? resto.toInt(&ok) : 0;
    if (!ok) n = 0;
    return codigo.left(2) + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

void TNFSeR::LerEnderecoTomador(bool layout2)
{
    TDadosTomador& t = NFSe->Tomador;
    TEndereco& e = t.Endereco;
    t.RazaoSocial = Texto(QStringLiteral("RazaoSocial"));
    t.IdentificacaoTomador.InscricaoEstadual = Texto(QStringLiteral("InscricaoEstadual"));
    e.Endereco = Rua();
    e.Numero = Texto(QStringLiteral("Numero"));
    e.Complemento = Texto(QStringLiteral("Complemento"));
    e.Bairro = Texto(QStringLiteral("Bairro"));
    e.CodigoMunicipio = Texto(QStringLiteral("CodigoMunicipio"));
    if (e.CodigoMunicipio.isEmpty()) e.CodigoMunicipio = Texto(QStringLiteral("Cidade"));
    if (layout2 && e.CodigoMunicipio.isEmpty()) e.CodigoMunicipio = Texto(QStringLiteral("CodigoMunicipioIBGE"));
    e.UF = Texto(QStringLiteral("Uf"));
    if (e.UF.isEmpty()) e.UF = Texto(QStringLiteral("Estado"));
    e.CEP = Texto(QStringLiteral("Cep"));
    Municipio(e, true);
}

QString TNFSeR::Rua()
{
    // The address group and its street share the tag: the first content is the group's own.
    const QString grupo = QStringLiteral("<Endereco>");
    const QString rua = Texto(QStringLiteral("Endereco"));
    return rua.startsWith(grupo) ? rua.mid(grupo.size(), 125) : rua;
}

void TNFSeR::Municipio(TEndereco& e, bool tomador)
{
    e.CodigoMunicipio = RegraCodigoMunicipio(e.CodigoMunicipio);
    if (tomador && e.UF.isEmpty()) e.UF = NFSe->PrestadorServico.Endereco.UF;
    bool ok = false;
    const int ibge = e.CodigoMunicipio.toInt(&ok);
    e.xMunicipio = IbgeCodeToCityName(ok ? ibge : 0);
}

} // namespace nfse
