// Map save and load benchmarks come with the map file.
