#pragma once
// Reads one NFS-e or RPS XML text into a TNFSe: tells an issued NFS-e from an RPS by its tags,
// finds the provider (in the document through Cidades.ini, else the configured one), and hands
// the text to the reader of the provider's layout. It works on the text as TLeitor does: no tree
// is built and no entity is expanded, and a text with a DOCTYPE is refused.
//
// The reader never clears the model: a field that no read of the layout reaches keeps its value,
// so every caller hands over a fresh TNFSe.

#include "fiscal/core/xml/dfeLeitor.h"
#include "fiscal/nfse/model/nfsNFSe.h"
#include "platform/rtl/DateUtils.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>

namespace nfse {

// Settings kept for the callers that fill them; the reader reads neither.
class TLeitorOpcoes {
public:
    QString PathArquivoMunicipios;
    QString PathArquivoTabServicos;
};

class TNFSeR;

// The reader of one layout: true when it read the document.
using TLeituraLayout = bool (*)(TNFSeR&);

enum class TLadoLeitura : std::uint8_t { Rps, Nfse };

class TNFSeR {
public:
    explicit TNFSeR(TNFSe* nfse);
    TNFSeR(const TNFSeR&) = delete;
    TNFSeR& operator=(const TNFSeR&) = delete;

    // Level of the level list at which the NFS-e body was found; 0 when none.
    int NivelInfNfse = 0;
    // The caller puts the whole document into Leitor.Arquivo before ReadDocument.
    dfe::TLeitor Leitor;
    TNFSe* NFSe;
    TLeitorOpcoes Opcoes;
    QString VersaoXML;
    // proNenhum: sought in the document, then ProvedorConf.
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    TnfseProvedor ProvedorConf = TnfseProvedor::proNenhum;
    // Service descriptions from "TabServicos.txt" instead of the built-in list.
    bool TabServicosExt = false;
    // Folder of Cidades.ini, without the trailing separator.
    QString PathIniCidades;
    TVersaoNFSe VersaoNFSe = TVersaoNFSe::ve100;
    TLayOutXML LayoutXML = TLayOutXML::loNone;
    // The reading time that the SP-style notes record as received; tests put a fixed clock here.
    std::function<TDateTime()> Relogio = [] { return rtl::Now(); };

    // True when a layout's reader read Leitor.Arquivo. Raises ERvdNFSeException for a DOCTYPE, a
    // missing Cidades.ini when a lookup is needed, and a field whose text does not convert; the
    // fields read before stay in the model.
    bool ReadDocument();

    // The reader of a layout on one side, in place of the built-in one (nullptr: none); for this
    // reader only. ReadSMARAPD, which serves both sides, is the RPS side's entry of loSMARAPD.
    void RegistrarLeitor(TLadoLeitura lado, TLayOutXML layout, TLeituraLayout leitor);
    // The Giap reader, reached only through its "<notaFiscal" tag.
    void RegistrarLeitorGiap(TLeituraLayout leitor) { FLeitorGiap = leitor; }

    // The flat records that no RPS or note marker reaches, open to their own callers: SMARAPD
    // (both sides and "<nfdok"), Giap ("<notaFiscal"; false without that group) and the
    // AssessorPublico RPS.
    bool ReadSMARAPD();
    bool ReadNfseGiap();
    bool ReadRpsAssessorPublico();

    // ---- Shared by the layout readers, on the current group of Leitor ----

    // Typed fields: a text that the type cannot read raises ERvdNFSeException "Tag <tag> com
    // conteúdo inválido. " and the content.
    QString Texto(const QString& tag);
    TDateTime Data(const QString& tag);     // "YYYY-MM-DD"
    TDateTime DataHora(const QString& tag); // date and time, ISO or dd/mm/yyyy hh:nn:ss
    Currency Decimal(const QString& tag);   // "," or "."; not a number: 0
    double Real(const QString& tag);
    int Inteiro(const QString& tag); // its digits; none or beyond 32 bits: 0
    // A code through its conversion; a code the table lacks gives its first value.
    template <class E> E Codigo(const QString& tag, E (*conversao)(bool&, const QString&))
    {
        bool ok = false;
        return conversao(ok, Texto(tag));
    }
    // Raises ERvdNFSeException "Tag <tag> com conteúdo inválido. " and the tag's content.
    [[noreturn]] void Recusar(const QString& tag);
    // de - each of menos; an amount beyond what Currency holds refuses the tag.
    Currency Diferenca(const QString& tag, Currency de, std::initializer_list<Currency> menos);
    // The group at the first level that holds it, tried in order; false (and an empty Grupo)
    // when none does.
    bool Grupo(const QString& tag, int nivel, int senao = 0);

    // The service-list item of the current group in the provider's form, and its description.
    void ReadItemListaServico();
    // A municipality code of fewer than seven characters: its first two characters and the value
    // of the rest in five digits.
    static QString RegraCodigoMunicipio(const QString& codigo);
    // A date-time as the platform writes it by default: the short date, then the time when it is
    // not midnight.
    static QString TextoDataHora(TDateTime d);

private:
    static constexpr int kLayouts = int(TLayOutXML::loLencois) + 1;
    using TTabela = std::array<TLeituraLayout, kLayouts>;

    TnfseProvedor ProviderOfCity(const QString& CodigoMunicipio);
    bool ReadRps();
    bool ReadNfse();
    bool Despachar(const TTabela& tabela) { return tabela[size_t(LayoutXML)] && tabela[size_t(LayoutXML)](*this); }

    bool ReadRpsABRASFv1();
    bool ReadRpsABRASFv2();
    // The taker's name and address in the current group (layout 2 also knows "CodigoMunicipioIBGE").
    void LerEnderecoTomador(bool layout2);
    // The street of the current address group.
    QString Rua();
    // The municipality code rule and the city's name; a taker's state falls back to the provider's.
    void Municipio(TEndereco& e, bool tomador);
    // The values of a layout 1 service (the RPS's also carry the total received; a note's rate
    // may be "AliquotaServicos").
    void LerValoresLayout1(bool nfse);
    void LerContato(TContato& c);
    // "Cpf", or "Cnpj" when it is empty.
    QString CpfOuCnpj();

    bool ReadNfseABRASFv1();
    bool ReadNfseABRASFv2();

    // ---- ISSDSF ----
    bool ReadRpsISSDSF();
    bool ReadNfseISSDSF();
    // The letters' consequences shared by the RPS and the note (Operacao, Tributacao, Simples,
    // materials, special regime), after each side set its own nature of the operation.
    void LerLetrasISSDSF(const QString& operacao, const QString& tributacao);
    void LerValoresISSDSF();
    // The repeated "Deducao" and "Item" groups; the items' totals add to ValorServicos.
    void LerDeducoesItensISSDSF();

    // ---- SP, SigIss and Elotech ----
    enum class TLayoutNotaSP : std::uint8_t { SP, SigIss, Elotech };
    bool ReadRpsSP();
    bool ReadNfseSP();
    bool ReadNfseSigIss();
    bool ReadNfseElotech();
    bool LerNotaSP(TLayoutNotaSP layout);
    void LerPartesSP(bool sp);
    void LerPartesElotech();
    // "AliquotaServicos": proSP writes the fraction, the others the percentage.
    double AliquotaSP();

    // ---- Infisc ----
    // False unless the text holds "<NFS-e>" or "<infNFSe "; else the version's reader.
    bool ReadNfseInfisc();
    bool ReadNfseInfiscV10();
    bool ReadNfseInfiscV11();
    // The address of the current group; version 1.1 also carries the country.
    void LerEnderecoInfisc(TEndereco& e, bool pais);
    // The amounts of a service line; the withheld taxes (IR, PIS, COFINS, CSLL, INSS) by the
    // version's tags.
    void LerValoresItemInfisc(TItemServicoCollectionItem& it, const std::array<const char*, 5>& retencoes);
    // "dEmi" into Competencia, and with "hEmi" into DataEmissao (0 when either is no date or time).
    void LerDataEmissaoInfisc();

    // ---- EL ----
    bool ReadNfseEL();
    bool ReadRpsEL();
    // The groups the note and the RPS share, from the reader's level-1 group; the service lines
    // are "Servicos" groups in the note and "Servico" groups in the RPS.
    void LerPartesEL(const QString& linha);
    void LerEnderecoEL(TEndereco& e);

    // ---- Equiplano and IPM ----
    bool ReadRpsEquiplano();
    bool ReadNfseEquiplano();
    bool ReadNfseIPM();
    // "dtCancelamento" and "dsCancelamento" of the current group, and the cancelled status.
    void LerCancelamentoEquiplano();
    // "data" and "hora" joined by a blank as the short date and time; 0 when unreadable.
    TDateTime DataHoraIPM(const QString& data, const QString& hora);
    // a + b; an amount beyond what Currency holds refuses the tag.
    Currency Soma(const QString& tag, Currency a, Currency b);
    // ---- Agili ----
    bool ReadRpsAgili();
    bool ReadNfseAgili();
    // The values of the declaration by the generation's tags; "ValorOutrasRetencoes" goes where
    // each side keeps it.
    void LerValoresAgili(Currency& outrasRetencoes);
    // The withheld flag of the tag into the withheld amount and the flag of the values.
    void LerIssRetidoAgili(const QString& tag);
    // The incidence municipality's number and its text as the service's municipality.
    void LerMunicipioIncidenciaAgili(const QString& tag);
    // The code of the last service line as the document's item, and its description.
    void LerCodigoItemAgili(const QString& codigo);
    // One service line of the current group, appended; its CNAE (first generation) and its
    // code as written go to cnae and item.
    TItemServicoCollectionItem& LerLinhaAgili(QString& cnae, QString& item);
    // The street, number, district, city (by the tag given), state and postal code of the
    // current group.
    void LerEnderecoAgili(TEndereco& e, const QString& municipio);
    // The first generation's coded groups anywhere in the text (withholder, special regime,
    // enforceability) and the incidence municipality; true when the last was there.
    bool LerGruposCodigoAgili();

    // ---- Governa and CONAM ----
    bool ReadRpsGoverna();
    bool ReadNfseGoverna();
    bool ReadNfseCONAM();
    // The reading time's date, the provider's registration and its key, masked.
    void LerIdentificacaoGoverna();
    // Amounts and dates written in the fixed regional form (decimal comma, day/month/year):
    // an empty text is 0, one that does not convert refuses the tag.
    Currency MoedaRegional(const QString& tag);
    TDateTime DataRegional(const QString& tag);

    // ---- SMARAPD, Giap and AssessorPublico ----
    // The provider's name, address and documents from the four letterhead lines.
    void LerTimbreSMARAPD();
    // The ISS from the rate, the net value and the base.
    void LerTotaisPorAliquota();
    // A time of day "hh:nn:ss"; empty is none, one that does not convert refuses the tag.
    TDateTime HoraRegional(const QString& tag);

    // ---- The NFS-e side's shared steps ----
    // The header of the issued note from the current group (number, code, dates, link...).
    void LerCabecalhoNfse();
    // A text read with a date format of the fixed Brazilian settings; empty or "0" gives 0.
    TDateTime DataFormato(const QString& tag, const QString& formato);
    // proSigCorp's issue date: month first, ISO date-time, ISO date, else the short date.
    TDateTime DataSigCorp(const QString& tag);
    // An address of the ABRASF form from the current group; a taker's state falls back to the
    // provider's.
    void LerEndereco(TEndereco& e, bool codigoPais, bool tomador);
    // The RPS's number and series as InfID.ID when the note gave none.
    void IdDoRps();
    // The net value and the base when the document gave none.
    void TotaisCalculados();

    static const TTabela& LeitoresRps();
    static const TTabela& LeitoresNfse();

    TTabela FLeitoresRps;
    TTabela FLeitoresNfse;
    TLeituraLayout FLeitorGiap;
};

} // namespace nfse
