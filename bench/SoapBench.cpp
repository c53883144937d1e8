// Reading a SOAP reply's array: the registry's product list, parsed from text and read into its wire
// classes. The time per item is what matters: it must not grow with the length of the reply.
#include <benchmark/benchmark.h>

#include <string>

#include "webservices/proxies/ExtensionManagerService.h"
#include "webservices/xml/XMLElement.h"

namespace {

std::string ProductsReply(int Count) {
  std::string text = "<GetAvailableProductsResponse><GetAvailableProductsResult>";
  for (int i = 0; i < Count; ++i) {
    const std::string n = std::to_string(i);
    text += "<ASR_Product><Guid>{6F1C2A3B-0000-4000-8000-" + n + "}</Guid><HRID>Product " + n +
            "</HRID><PublisherName>Quenor</PublisherName><OwnProduct>true</OwnProduct><Versions><ASR_ProductVersion>"
            "<Version>24.1." + n + "</Version></ASR_ProductVersion></Versions><Promotion>" + n +
            "</Promotion></ASR_Product>";
  }
  return text + "</GetAvailableProductsResult></GetAvailableProductsResponse>";
}

void BM_ReadReplyArray(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string reply = ProductsReply(count);
  for (auto _ : state) {
    ws::TXMLElement body;
    body.SetValue(reply);
    ws::TArrayOfASR_Product products;
    body.ReadObject("GetAvailableProductsResult", products);
    if (products.Count() != count) state.SkipWithError("not every item was read");
    benchmark::DoNotOptimize(products.Items(count - 1).Promotion);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ReadReplyArray)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace
