def readme(src, markets, count):
    return "# data\n"
