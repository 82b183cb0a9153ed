// The arrays and enumerations of the electronic-invoice contract in declaration order (the
// arrays first), each enumeration with its members in declaration order.
#include "contracts/WSNFe_tabelas.h"

namespace zempo::contracts::ws_nfe {

namespace {

// The text of each member is a string literal, which lives for the whole program, so these views
// and whatever holds them never dangle. No numeric value is written beside a name, so its position
// is the only ordering the table carries. Counting from 0, NaoInformado is 0, Remetente 1 and
// Outros 6. Inserting a name in the middle moves every later one, and where several names share a
// line the order runs left to right, then down.
constexpr std::string_view kMembros_TipoTomador[] = {
    "NaoInformado", "Remetente",     "Expedidor", "Recebedor",
    "Destinatario", "Intermediario", "Outros",
};
constexpr std::string_view kMembros_TipoPropostaFeeder[] = {
    "Mercosul",
    "Alianca",
    "HSBR",
    "Outros",
};
// M3 and M3_ST are separate members, at 0 and 6, so a comparison by prefix would confuse them;
// match the whole name.
constexpr std::string_view kMembros_UnidadeMedida[] = {
    "M3", "KG", "TON", "UN", "LT", "MMBTU", "M3_ST",
};
// Two members and no neutral entry: a list of this kind cannot say "not informed", unlike
// RegimeTributario, which opens with NaoInformado.
constexpr std::string_view kMembros_TipoPessoa[] = {
    "Fisica",
    "Juridica",
};
// The endings matter: this list has Autorizado and Cancelado, while SituacaoNFeSefaz has
// Autorizada and Cancelada and adds Denegada. Text taken from one will not be found in the other.
constexpr std::string_view kMembros_StatusNfe[] = {
    "Autorizado",
    "Cancelado",
};
// Capitals are mixed within the list, from PEDAGIO to ValorKM, so a name has to be kept exactly as
// it stands and not normalised to one case. The 13 members wrap after ISS, which is at 6; OUTROS
// follows at 7 and ValorKM at 8.
constexpr std::string_view kMembros_TipoComponenteFrete[] = {
    "TODOS",  "ICMS",    "PEDAGIO",          "DESCARGA", "FRETE",     "ADVALOREM",     "ISS",
    "OUTROS", "ValorKM", "ValorKMExcedente", "CLIENTE",  "PISCONFIS", "INCONSISTENTE",
};
constexpr std::string_view kMembros_RetornoSolicitacaoCancelamento[] = {
    "Cancelada",
    "EmCancelamento",
    "CancelamentoRejeitado",
    "AguardandoAprovacao",
};
constexpr std::string_view kMembros_TipoDocumentoAverbacao[] = {
    "Conhecimento",
    "OrdemServico",
};
// The same three names open ModalidadePagamentoFrete, which goes on with NaoDefinido. The two are
// declared under different namespaces and have separate arrays, so a change to one does not reach
// the other.
constexpr std::string_view kMembros_TipoPagamento[] = {
    "Pago",
    "A_Pagar",
    "Outros",
};
constexpr std::string_view kMembros_FormaAverbacaoCTE[] = {
    "Definitiva",
    "Provisoria",
};
constexpr std::string_view kMembros_TipoProprietarioVeiculo[] = {
    "TACAgregado",
    "TACIndependente",
    "Outros",
};
// Cartao is at 1 both here and in TipoPagamentoCIOT, but the entries around it differ: 2 is Tag
// here and Deposito there. Equal positions in two lists do not make the lists interchangeable.
constexpr std::string_view kMembros_TipoCompraValePedagio[] = {
    "Nenhum",
    "Cartao",
    "Tag",
    "Cupom",
};
constexpr std::string_view kMembros_DirecaoViagemMultimodal[] = {
    "Todos", "Norte", "Sul", "Leste", "Oeste",
};
constexpr std::string_view kMembros_TipoCobrancaMultimodal[] = {
    "Nenhum",        "BLLongoCurso",  "NotaFiscalServico",
    "CTeRodoviario", "CTeMultimodal", "CTEAquaviario",
};
// The members do not share one naming pattern: some names end in Feeder or Cabotagem, and Feeder
// also stands alone at 3. A search for part of a name can therefore hit several members, as
// "Feeder" does for both Feeder and TakePayFeeder.
constexpr std::string_view kMembros_TipoPropostaMultimodal[] = {
    "Nenhum",
    "CargaFechada",
    "CargaFracionada",
    "Feeder",
    "VAS",
    "TakePayFeeder",
    "TAkePayCabotagem",
    "NoShowCabotagem",
    "FaturamentoContabilidade",
};
// PortoPorta at 1 and PortaPorto at 2 use the same two words in opposite order. They are distinct
// members and easy to swap when editing.
constexpr std::string_view kMembros_ModalPropostaMultimodal[] = {
    "Nenhum", "PortoPorta", "PortaPorto", "PortaPorta", "PortoPorto",
};
// Poupança holds a letter outside ASCII. The size of a string_view counts bytes, not letters, so
// when the text is encoded as UTF-8 these 8 letters measure 9. The source encoding has to be
// preserved when this file is saved, or the name changes without any compile error.
constexpr std::string_view kMembros_TipoContaBanco[] = {
    "Nenhum",
    "Corrente",
    "Poupança",
    "Salario",
};
constexpr std::string_view kMembros_TipoModeloVeicularCarga[] = {
    "SemModeloVeicular", "Todos", "Geral", "Reboque", "Tracao",
};
constexpr std::string_view kMembros_RegimeTributario[] = {
    "NaoInformado",
    "SimplesNacional",
    "LucroReal",
    "LucroPresumido",
};
constexpr std::string_view kMembros_TipoEmissaoCTeDocumentos[] = {
    "NaoInformado",
    "EmitePorPedidoAgrupado",
    "EmitePorNotaFiscalAgrupada",
    "EmitePorNotaFiscalIndividual",
    "EmitePorPedidoIndividual",
    "EmitePorNotaFiscalAgrupadaEntrePedidos",
};
constexpr std::string_view kMembros_ParametroRateioFormula[] = {
    "todos",
    "peso",
    "distancia",
    "porNotaFiscal",
    "ValorMercadoria",
    "porCTe",
    "porValorCTe",
    "MetroCubico",
    "porFracionadaTonelada",
    "porFracionadaMetroCubico",
    "PesoLiquido",
    "Volume",
};
// Several names recur in TipoServicoCarga at other positions. Normal is 1 here and 0 there,
// Redespacho 6 here and 3 there, RedespachoIntermediario 3 here and 4 there. Converting between
// the two has to go through names, never through positions.
constexpr std::string_view kMembros_TipoServicoMultimodal[] = {
    "Nenhum",
    "Normal",
    "Subcontratacao",
    "RedespachoIntermediario",
    "VinculadoMultimodalTerceiro",
    "VinculadoMultimodalProprio",
    "Redespacho",
};
constexpr std::string_view kMembros_IndicadorIE[] = {
    "ContribuinteICMS",
    "ContribuinteIsento",
    "NaoContribuinte",
};
constexpr std::string_view kMembros_TipoPropriedadeContainer[] = {
    "Nenhum",
    "Proprio",
    "Soc",
};
constexpr std::string_view kMembros_TipoCanhoto[] = {
    "Todos", "NFe", "Avulso", "CTeSubcontratacao", "CTe",
};
constexpr std::string_view kMembros_ClassificacaoNFe[] = {
    "Todos",          "SemClassificacao", "Revenda", "NaoRevenda", "NFEletronicos",
    "GrandesVolumes", "MateriaPrima",     "Retira",  "VM",
};
// This list and SituacaoCanhoto are parallel but independent: both open with Todas, then this one
// has PendenteDigitalizacao where the other has Pendente, and this one ends in Cancelada where the
// other ends in Cancelado.
constexpr std::string_view kMembros_SituacaoDigitalizacaoCanhoto[] = {
    "Todas",        "PendenteDigitalizacao",  "AgAprovocao",
    "Digitalizado", "DigitalizacaoRejeitada", "Cancelada",
};
constexpr std::string_view kMembros_SituacaoCanhoto[] = {
    "Todas",      "Pendente",          "Justificado",    "RecebidoFisicamente",
    "Extraviado", "EntregueMotorista", "EnviadoCliente", "RecebidoCliente",
    "Cancelado",
};
constexpr std::string_view kMembros_TipoPropriedadeVeiculo[] = {
    "Proprio",
    "Terceiros",
};
constexpr std::string_view kMembros_TipoRodado[] = {
    "NaoAplicavel", "Truck", "Toco", "CavaloMecanico", "VAN", "Utilitario", "Outros",
};
constexpr std::string_view kMembros_TipoCarroceria[] = {
    "NaoAplicavel",   "Aberta",     "FechadaBau", "Graneleira",
    "PortaContainer", "Utilitario", "Sider",      "Todos",
};
// The 18 members are laid out six to a line, so the position can be read off the grid: Outro is 1,
// Avo opens the second line at 6, and Esposo ends the third at 17.
constexpr std::string_view kMembros_TipoParentesco[] = {
    "Nenhum", "Outro",   "Pai",     "Mae",      "Filhos",       "Irmao",
    "Avo",    "Neto",    "Tio",     "Sobrinho", "Bisavo",       "Bisneto",
    "Primo",  "Trisavo", "Trineto", "TioAvo",   "SobrinhoNeto", "Esposo",
};
constexpr std::string_view kMembros_TipoMotorista[] = {
    "Todos",
    "Proprio",
    "Terceiro",
};
constexpr std::string_view kMembros_TipoServicoCarga[] = {
    "Normal",
    "SubContratada",
    "NormalESubContratada",
    "Redespacho",
    "RedespachoIntermediario",
    "SVMProprio",
    "SVMTerceiro",
    "Feeder",
    "NaoInformado",
};
// With 56 members this is the longest list. Outros sits in the middle, at 38, with Balsa to Psv
// after it, so it cannot be taken as the end marker it is in TipoTomador or TipoRodado.
// LançamentoDeLinhas, at 50, has the same byte-length and encoding concern as Poupança.
constexpr std::string_view kMembros_TipoEmbarcacao[] = {
    "Nenhum",
    "Alvarenga",
    "Barcaca",
    "BarcacaPropulsada",
    "Cargueiro",
    "CatamaraMisto",
    "CatamaraPassageiros",
    "ChataCargueira",
    "ChataGraneleira",
    "ChataMista",
    "ChataTanque",
    "Empurrador",
    "Estimulacao",
    "FerryBoat",
    "Flotel",
    "Flutuante",
    "CabreaGuindaste",
    "LanchaMista",
    "LanchaPassageiros",
    "LanchaPratico",
    "ManuseioDeEspias",
    "Pesquisa",
    "Rebocador",
    "Suprimento",
    "Transbordador",
    "CargaPesada",
    "Frigorifico",
    "Glp",
    "Graneleiro",
    "MineroPetroleiro",
    "MultiProposito",
    "NavioCisterna",
    "Passageiros",
    "Petroleiro",
    "PortaConteiner",
    "TanqueQuimico",
    "RoRo",
    "Draga",
    "Outros",
    "Balsa",
    "Dsv",
    "Swath",
    "Rov",
    "Ahts",
    "Ut4000",
    "Ut750",
    "Rsv",
    "TanqueGlp",
    "PatrolVessel",
    "TanqueGnl",
    "LançamentoDeLinhas",
    "BarcoAMotor",
    "BalsaMotorizada",
    "Mpsv",
    "Pesqueiro",
    "Psv",
};
// A three-way choice, not a yes or no: UsarPadrao at 0 leaves the decision to a default, and the
// other two override it in either direction. Reducing it to a boolean would lose the first case.
constexpr std::string_view kMembros_TipoInclusaoPedagioBaseCalculoICMS[] = {
    "UsarPadrao",
    "SempreIncluir",
    "NuncaIncluir",
};
constexpr std::string_view kMembros_ModoCompraValePedagioTarget[] = {
    "CartaoTarget",
    "PedagioTagViaFacil",
    "PedagioTagVeloe",
    "PedagioTagMoveMais",
};
constexpr std::string_view kMembros_TipoNotaFiscalIntegrada[] = {
    "Faturamento",
    "RemessaPallet",
};
// Outros comes first here, at 0, and not last as in TipoTomador.
constexpr std::string_view kMembros_EstadoCivil[] = {
    "Outros", "Solteiro", "Casado", "Divorciado", "Desquitado", "Viuvo",
};
constexpr std::string_view kMembros_TipoFilial[] = {
    "Filial",
    "Matriz",
    "Agencia",
};
constexpr std::string_view kMembros_SituacaoFilial[] = {
    "SemSitaucao",         "RecibidoDeMRDR",      "RequisitoDeCompra",
    "PrecoPadraoEstimado", "ProntoTodosUsuarios", "IntencaoDescontinuar",
    "EmDescontinuacao",    "Descontinuado",       "DesativadoCriadoComErro",
};
// NaoDefinido follows Outros, so the undefined case is at 3 and not at 0. Position 0 is Pago, a
// real choice.
constexpr std::string_view kMembros_ModalidadePagamentoFrete[] = {
    "Pago",
    "A_Pagar",
    "Outros",
    "NaoDefinido",
};
constexpr std::string_view kMembros_TipoFavorecidoCIOT[] = {
    "Transportador",
    "Motorista",
};
constexpr std::string_view kMembros_TipoPagamentoCIOT[] = {
    "SemPgto",
    "Cartao",
    "Deposito",
    "Transferencia",
};
// Tracao is 0 and Reboque 1; TipoModeloVeicularCarga holds the same two names as 4 and 3.
constexpr std::string_view kMembros_TipoVeiculo[] = {
    "Tracao",
    "Reboque",
};
constexpr std::string_view kMembros_Escolaridade[] = {
    "SemInstrucaoFormal", "EnsinoFundamental", "EnsinoMedio", "EnsinoSuperior",
    "PosGraduacao",       "Mestrado",          "Doutorado",
};
constexpr std::string_view kMembros_TipoOperacaoNotaFiscal[] = {
    "Entrada",
    "Saida",
};
constexpr std::string_view kMembros_UsoMaterial[] = {
    "Revenda",
    "ContinuacaoProcessamento",
    "Consumo",
    "Imobilizado",
};
constexpr std::string_view kMembros_SituacaoNFeSefaz[] = {
    "Autorizada",
    "Cancelada",
    "Denegada",
};
// 17 members, nine on the first line and eight on the second, so SES is at 9. Its row gives a
// namespace ending in Enumerador, singular, which no other row uses.
constexpr std::string_view kMembros_OrgaoEmissorRG[] = {
    "Nenhum", "SSP", "CNH", "MMA", "DIC", "POF",  "IFP",  "POM",    "IPF",
    "SES",    "MAE", "MEX", "SJS", "SJ",  "SPTC", "SECC", "SEJUSP",
};

// Rows come in two shapes. An array row names its element type in the fourth column and has no
// members; an enumeration row leaves that column empty and points to its kMembros_ list. The
// second column is filled only when the first differs from the XML name: ArrayOfNotaFiscal2 stands
// for a second ArrayOfNotaFiscal, told apart by namespace. Namespaces starting with # are short
// marks, not dotted names. A new enumeration needs both a list above and a row here; a list
// without a row is never handed out.
constexpr TypeRow kTipos[] = {
    {"ArrayOfNotaFiscal", "", "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal4", {}},
    {"ArrayOfNotaFiscalChave", "", "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscalChave2", {}},
    {"ArrayOfCanhoto", "", "Dominio.ObjetosDeValor.Embarcador.NFe", "Canhoto2", {}},
    {"ArrayOfVolume", "", "Dominio.ObjetosDeValor.Embarcador.NFe", "Volume2", {}},
    {"ArrayOfCanhotoAvulso", "", "Dominio.ObjetosDeValor.Embarcador.NFe", "CanhotoAvulso2", {}},
    {"ArrayOfTokenNF", "", "Dominio.ObjetosDeValor.Embarcador.NFe", "TokenNF2", {}},
    {"ArrayOfProtocolos", "", "Dominio.ObjetosDeValor.WebService.Carga", "Protocolos4", {}},
    {"ArrayOfNotaFiscal2",
     "ArrayOfNotaFiscal",
     "Dominio.ObjetosDeValor.WebService.Carga",
     "NotaFiscal3",
     {}},
    {"ArrayOfComponenteAdicional",
     "",
     "Dominio.ObjetosDeValor.Embarcador.Frete",
     "ComponenteAdicional2",
     {}},
    {"ArrayOfDadosNotaFiscal", "", "Dominio.ObjetosDeValor.WebService.NFe", "DadosNotaFiscal2", {}},
    {"ArrayOfDadosBancarios",
     "",
     "Dominio.ObjetosDeValor.Embarcador.Pessoas",
     "DadosBancarios2",
     {}},
    {"ArrayOfTipoOperacao", "", "Dominio.ObjetosDeValor.Embarcador.Carga", "TipoOperacao2", {}},
    {"ArrayOfModeloVeicular", "", "Dominio.ObjetosDeValor.Embarcador.Carga", "ModeloVeicular2", {}},
    {"StreamBody", "", "#message", "byte", {}},
    {"ArrayOfstring", "", "#arrays", "string", {}},
    {"ArrayOfOrganizacao", "", "Dominio.ObjetosDeValor.WebService.Pedido", "Organizacao2", {}},
    {"ArrayOfProduto", "", "Dominio.ObjetosDeValor.Embarcador.Pedido", "Produto2", {}},
    {"ArrayOfFiliais", "", "Dominio.ObjetosDeValor.WebService.Pedido", "Filiais2", {}},
    {"ArrayOfEquipamento", "", "Dominio.ObjetosDeValor.Embarcador.Frota", "Equipamento2", {}},
    {"ArrayOfVeiculo", "", "Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo2", {}},
    {"ArrayOfProdutoDivisaoCapacidade",
     "",
     "Dominio.ObjetosDeValor.Embarcador.Pedido",
     "ProdutoDivisaoCapacidade2",
     {}},
    {"ArrayOfLote", "", "Dominio.ObjetosDeValor.Embarcador.NFe", "Lote2", {}},
    {"ArrayOfMotoristaContato",
     "",
     "Dominio.ObjetosDeValor.Embarcador.Carga",
     "MotoristaContato2",
     {}},
    {"ArrayOfMotorista", "", "Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista2", {}},
    {"ArrayOfCargaPedidoProduto",
     "",
     "Dominio.ObjetosDeValor.Embarcador.Carga",
     "CargaPedidoProduto2",
     {}},
    {"ArrayOfAnexo", "", "Dominio.ObjetosDeValor.Embarcador.Carga", "Anexo2", {}},
    {"ArrayOfContainer", "", "Dominio.ObjetosDeValor.Embarcador.Carga", "Container2", {}},
    {"ArrayOfDivisaoCapacidadeModeloVeicular",
     "",
     "Dominio.ObjetosDeValor.Embarcador.Carga",
     "DivisaoCapacidadeModeloVeicular2",
     {}},
    {"ArrayOfTransbordo", "", "Dominio.ObjetosDeValor.Embarcador.Carga", "Transbordo2", {}},
    {"ArrayOfSchedule", "", "Dominio.ObjetosDeValor.Embarcador.Carga", "Schedule2", {}},
    {"TipoTomador", "", "Dominio.Enumeradores", "", kMembros_TipoTomador},
    {"TipoPropostaFeeder", "", "Dominio.Enumeradores", "", kMembros_TipoPropostaFeeder},
    {"UnidadeMedida", "", "Dominio.Enumeradores", "", kMembros_UnidadeMedida},
    {"TipoPessoa", "", "Dominio.Enumeradores", "", kMembros_TipoPessoa},
    {"StatusNfe", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", kMembros_StatusNfe},
    {"TipoComponenteFrete", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoComponenteFrete},
    {"RetornoSolicitacaoCancelamento", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_RetornoSolicitacaoCancelamento},
    {"TipoDocumentoAverbacao", "", "Dominio.Enumeradores", "", kMembros_TipoDocumentoAverbacao},
    {"TipoPagamento", "", "Dominio.Enumeradores", "", kMembros_TipoPagamento},
    {"FormaAverbacaoCTE", "", "Dominio.Enumeradores", "", kMembros_FormaAverbacaoCTE},
    {"TipoProprietarioVeiculo", "", "Dominio.Enumeradores", "", kMembros_TipoProprietarioVeiculo},
    {"TipoCompraValePedagio", "", "Dominio.Enumeradores", "", kMembros_TipoCompraValePedagio},
    {"DirecaoViagemMultimodal", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_DirecaoViagemMultimodal},
    {"TipoCobrancaMultimodal", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoCobrancaMultimodal},
    {"TipoPropostaMultimodal", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoPropostaMultimodal},
    {"ModalPropostaMultimodal", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_ModalPropostaMultimodal},
    {"TipoContaBanco", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoContaBanco},
    {"TipoModeloVeicularCarga", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoModeloVeicularCarga},
    {"RegimeTributario", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_RegimeTributario},
    {"TipoEmissaoCTeDocumentos", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoEmissaoCTeDocumentos},
    {"ParametroRateioFormula", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_ParametroRateioFormula},
    {"TipoServicoMultimodal", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoServicoMultimodal},
    {"IndicadorIE", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", kMembros_IndicadorIE},
    {"TipoPropriedadeContainer", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoPropriedadeContainer},
    {"TipoCanhoto", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", kMembros_TipoCanhoto},
    {"ClassificacaoNFe", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_ClassificacaoNFe},
    {"SituacaoDigitalizacaoCanhoto", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_SituacaoDigitalizacaoCanhoto},
    {"SituacaoCanhoto", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_SituacaoCanhoto},
    {"TipoPropriedadeVeiculo", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoPropriedadeVeiculo},
    {"TipoRodado", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", kMembros_TipoRodado},
    {"TipoCarroceria", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoCarroceria},
    {"TipoParentesco", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoParentesco},
    {"TipoMotorista", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoMotorista},
    {"TipoServicoCarga", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoServicoCarga},
    {"TipoEmbarcacao", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoEmbarcacao},
    {"TipoInclusaoPedagioBaseCalculoICMS", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoInclusaoPedagioBaseCalculoICMS},
    {"ModoCompraValePedagioTarget", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_ModoCompraValePedagioTarget},
    {"TipoNotaFiscalIntegrada", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoNotaFiscalIntegrada},
    {"EstadoCivil", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", kMembros_EstadoCivil},
    {"TipoFilial", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", kMembros_TipoFilial},
    {"SituacaoFilial", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_SituacaoFilial},
    {"ModalidadePagamentoFrete", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_ModalidadePagamentoFrete},
    {"TipoFavorecidoCIOT", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoFavorecidoCIOT},
    {"TipoPagamentoCIOT", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoPagamentoCIOT},
    {"TipoVeiculo", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", kMembros_TipoVeiculo},
    {"Escolaridade", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_Escolaridade},
    {"TipoOperacaoNotaFiscal", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoOperacaoNotaFiscal},
    {"UsoMaterial", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", kMembros_UsoMaterial},
    {"SituacaoNFeSefaz", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_SituacaoNFeSefaz},
    {"OrgaoEmissorRG", "", "Dominio.ObjetosDeValor.Enumerador", "", kMembros_OrgaoEmissorRG},
};

}  // namespace

// The one way out of this file for the tables, which have internal linkage. The caller receives a
// view, not a copy: nothing is allocated, the rows are read-only, and the view stays valid for the
// whole program because the table has static storage. Being constexpr, the table is ready before
// any run-time initialisation, so a call from another static initialiser also sees it complete.
std::span<const TypeRow> TiposNFe() {
    // The array converts to a span that takes its length from the array type, so adding or
    // removing a row needs no count to be updated. Iteration follows the table, from
    // ArrayOfNotaFiscal to OrgaoEmissorRG.
    return kTipos;
}

}  // namespace zempo::contracts::ws_nfe
